#pragma once
// The game state that the headless driver's `dump` prints and `expect` checks. Subsystems add their
// own members; the base dump is the scene tree.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

class World;

class StateDump {
public:
    using Provider = std::function<void(const World& world, nlohmann::ordered_json& state)>;

    /// Adds a provider; returns a token for Remove. Providers run in the order they were added.
    /// `members` names the top-level members it writes or changes; without them it always runs.
    int Add(Provider provider, std::vector<std::string> members = {});
    void Remove(int token);
    /// The scene tree (names, active flags, children) plus every provider's members.
    nlohmann::ordered_json Build(const World& world) const;
    /// Only what a reader of `members` needs: frame, time and scene, the providers that write one of
    /// them (and those that do not say what they write), the engine counts and the tree only when
    /// named. Each member named is as the full dump has it, for a reader that looks every frame.
    nlohmann::ordered_json Build(const World& world, std::span<const std::string_view> members) const;

    static nlohmann::ordered_json SceneTree(const World& world);
    /// Live counts: objects (templates included), template objects, routines, scheduled calls.
    static nlohmann::ordered_json Engine(const World& world);

private:
    struct Entry {
        int token;
        Provider provider;
        std::vector<std::string> members;
    };
    std::vector<Entry> providers_;
    int nextToken_ = 1;
};

}  // namespace qm
