#pragma once
// Stable identity of a scene object: a 1-based slot index and the slot's generation, so a zero id is
// null and an id whose slot was freed and reused no longer matches.

#include <cstdint>
#include <functional>

namespace qm {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace qm

template <>
struct std::hash<qm::ObjectId> {
    size_t operator()(const qm::ObjectId& id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
    }
};
