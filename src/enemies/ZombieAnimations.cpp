/*
 * Builds one animation state machine per spawned kind from a small table of timings. A zombie
 * walks until a bool moves it to the shocked, attack or death state, and events at set times in
 * the blow and the fall report its progress. The four controllers are built together on first use
 * and then shared, so they are handed out as const.
 */
#include "enemies/ZombieAnimations.h"

#include <string>

namespace qm {

ZombieAnimations::Timing ZombieAnimations::TimingOf(enemyTypes type) {
    switch (type) {
        case enemyTypes::crawl:
            // A zero attack time makes Build leave out the attack state, so this kind keeps
            // walking when AtTarget is set.
            return {1.4f, 0, 0, 0.9f, 0.8f};
        case enemyTypes::big:
            return {1.2f, 1.1f, 0.62f, 1.2f, 1.0f};
        case enemyTypes::boss:
            return {1.5f, 1.4f, 0.85f, 1.6f, 1.4f};
        default:
            return {1.0f, 0, 0, 1.0f, 0.8f};
    }
}

std::shared_ptr<AnimatorController> ZombieAnimations::Build(const Timing& t) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("AtTarget");
    c->AddBool("IsHeadshot");
    c->AddBool("Destroyed");
    c->AddBool("Shocked");
    c->AddState(std::string(kWalk), t.walk, true);
    c->AddState(std::string(kShocked), 0.3f, true);
    c->AddState(std::string(kDeath), t.death, false);
    c->AddEvent(kDeath, "Death", t.death);
    c->AddState(std::string(kDeathHeadshot), t.headshotDeath, false);
    c->AddEvent(kDeathHeadshot, "Death", t.headshotDeath);
    using C = AnimatorController::Condition;
    // Death wins over everything and plays once: the any-state transitions never restart their state.
    c->AddAnyStateTransition(kDeathHeadshot, {C::If("Destroyed"), C::If("IsHeadshot")});
    // The two death transitions differ only in IsHeadshot, so that bool has to be right by the
    // time Destroyed is set.
    c->AddAnyStateTransition(kDeath, {C::If("Destroyed"), C::IfNot("IsHeadshot")});
    c->AddTransition(kWalk, kShocked, {C::If("Shocked")});
    if (t.attack > 0) {
        c->AddState(std::string(kAttack), t.attack, true);
        c->AddEvent(kAttack, "Attack", t.attackHit);
        c->AddEvent(kAttack, "AttackFinished", t.attack);
        c->AddTransition(kWalk, kAttack, {C::If("AtTarget")});
        c->AddTransition(kAttack, kShocked, {C::If("Shocked")});
        c->AddTransition(kAttack, kWalk, {C::IfNot("AtTarget")});
        // At the wall, both this and the plain return to Walk below have their conditions met once
        // the shock ends; this one is added first.
        c->AddTransition(kShocked, kAttack, {C::IfNot("Shocked"), C::If("AtTarget")});
    }
    c->AddTransition(kShocked, kWalk, {C::IfNot("Shocked")});
    c->SetDefaultState(kWalk);
    return c;
}

std::shared_ptr<const AnimatorController> ZombieAnimations::Controller(enemyTypes type) {
    // The array is indexed by enum value, so its order must follow enemyTypes 0 to 3.
    static const std::shared_ptr<const AnimatorController> controllers[] = {
        Build(TimingOf(enemyTypes::walk)), Build(TimingOf(enemyTypes::crawl)),
        Build(TimingOf(enemyTypes::big)), Build(TimingOf(enemyTypes::boss))};
    const int index = static_cast<int>(type);
    return controllers[index >= 0 && index < 4 ? index : 0];
}

std::shared_ptr<const AnimatorController> ZombieAnimations::Controller(std::string_view kindName) {
    for (int kind = 0; kind < 4; ++kind)
        if (EnemyTypeName(static_cast<enemyTypes>(kind)) == kindName)
            return Controller(static_cast<enemyTypes>(kind));
    return nullptr;
}

}  // namespace qm
