#pragma once
// A set of the 32 scene layers (SceneObject::layer), and the project's layer names.
//
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI". The game
// names its own layers once at start-up with DefineLayer, before scene content refers to them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qm {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;  ///< no layer
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    uint32_t value = 0;

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
    /// The layers with these names; an unknown name is logged and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed layer or one out of range.
    static const std::string& LayerToName(int layer);
    /// Names a layer (0 to 31). Refused and logged when the name is taken by another layer.
    static bool DefineLayer(int layer, std::string name);

    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace qm
