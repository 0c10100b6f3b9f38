#pragma once
// One thing the autoplayer does with the player's controls.

#include <string>

namespace qm {

struct PlayerAction {
    enum class Kind { None, Tap, Drag, Key };
    Kind kind = Kind::None;
    /// Tap: the object tapped; Drag: the object picked up; Key: the key name.
    std::string target;
    /// Drag: the object dropped onto.
    std::string onto;
    /// What the action is for, for the log: "buy a tower", "merge two level 3 towers".
    std::string why;

    static PlayerAction Wait(std::string why) { return {Kind::None, {}, {}, std::move(why)}; }
    static PlayerAction Tap(std::string path, std::string why) {
        return {Kind::Tap, std::move(path), {}, std::move(why)};
    }
    static PlayerAction Drag(std::string from, std::string to, std::string why) {
        return {Kind::Drag, std::move(from), std::move(to), std::move(why)};
    }
    bool Acts() const { return kind != Kind::None; }
    /// "tap Canvas/HUD/ButtonSpawn (start wave 3)".
    std::string Describe() const;
};

}  // namespace qm
