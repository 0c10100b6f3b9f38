#pragma once
// The animation state machines of the four zombie kinds, shared by every copy of a template.
//
// States: "Walk" (the default; the crawler's crawl), "Shocked", "Death", "DeathHeadshot", and for
// big zombies and the boss "Attack". Bools: "AtTarget" (at the wall: attack), "Shocked",
// "Destroyed" (death; "IsHeadshot" picks the headshot death). Events: "Attack" at the moment a blow
// lands and "AttackFinished" at the end of each blow; "Death" at the end of either death.

#include "enemies/EnemyTypes.h"

#include "engine/AnimatorController.h"

#include <memory>
#include <string_view>

namespace qm {

class ZombieAnimations {
public:
    static constexpr std::string_view kWalk = "Walk";
    static constexpr std::string_view kAttack = "Attack";
    static constexpr std::string_view kShocked = "Shocked";
    static constexpr std::string_view kDeath = "Death";
    static constexpr std::string_view kDeathHeadshot = "DeathHeadshot";

    /// The controller of a kind; kinds that are never spawned get the walker's.
    static std::shared_ptr<const AnimatorController> Controller(enemyTypes type);
    /// By name as scene content gives it: "walk", "crawl", "big", "boss"; nullptr for other names.
    static std::shared_ptr<const AnimatorController> Controller(std::string_view kindName);

    struct Timing {
        float walk;           ///< one stride cycle, seconds
        float attack;         ///< one blow, seconds (0: no attack state)
        float attackHit;      ///< when the blow lands, seconds into it
        float death;          ///< the fall, seconds
        float headshotDeath;  ///< the headshot fall, seconds
    };
    static Timing TimingOf(enemyTypes type);

private:
    static std::shared_ptr<AnimatorController> Build(const Timing& timing);
};

}  // namespace qm
