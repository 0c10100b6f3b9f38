#pragma once
// The game state that the headless driver's `dump` prints and `expect` checks. Subsystems add their
// own members; the base dump is the scene tree.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

class World;

class StateDump {
public:
    using Provider = std::function<void(const World& world, nlohmann::ordered_json& state)>;

    /// Adds a provider; returns a token for Remove. Providers run in the order they were added.
    int Add(Provider provider);
    void Remove(int token);
    /// The scene tree (names, active flags, children) plus every provider's members.
    nlohmann::ordered_json Build(const World& world) const;

    static nlohmann::ordered_json SceneTree(const World& world);
    /// Live counts: objects (templates included), template objects, routines, scheduled calls.
    static nlohmann::ordered_json Engine(const World& world);

private:
    struct Entry {
        int token;
        Provider provider;
    };
    std::vector<Entry> providers_;
    int nextToken_ = 1;
};

}  // namespace qm
