#pragma once
// The store's member of the headless driver's dump.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class StoreStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"store"};
    /// Adds "store": the popup (shown, ready, the path of the button that opens it), its packs with
    /// price and buy button, the purchase dialog and the count of receipts; nothing without a store.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
