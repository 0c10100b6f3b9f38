/*
 * Builds the state graph on first request and hands the same instance to later callers. Workers
 * can share it because it is held as const: the graph is fixed after Build, so the changing bools
 * have to live elsewhere.
 */
#include "towers/WorkerAnimatorController.h"

#include <string>

namespace qm {

std::shared_ptr<AnimatorController> WorkerAnimatorController::Build() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("run");
    c->AddBool("pick");
    c->AddBool("drop");
    c->AddState(std::string(kIdle), kIdleLength, true);
    c->AddState(std::string(kRun), kStrideLength, true);
    c->AddState(std::string(kPick), kPickLength);
    c->AddEvent(kPick, "PickUp", kPickUpAt);
    c->AddState(std::string(kDrop), kDropLength);
    c->AddEvent(kDrop, "DropOff", kDropOffAt);
    using C = AnimatorController::Condition;
    c->AddTransition(kIdle, kPick, {C::If("pick")});
    c->AddTransition(kIdle, kDrop, {C::If("drop")});
    c->AddTransition(kIdle, kRun, {C::If("run")});
    c->AddTransition(kRun, kPick, {C::If("pick")});
    c->AddTransition(kRun, kDrop, {C::If("drop")});
    c->AddTransition(kRun, kIdle, {C::IfNot("run")});
    // The two exits of Pick test opposite values of "run", so once "pick" clears exactly one
    // applies: a worker that was running before the pick goes to Run, one that was standing goes
    // to Idle. Drop follows the same pattern.
    c->AddTransition(kPick, kRun, {C::IfNot("pick"), C::If("run")});
    c->AddTransition(kPick, kIdle, {C::IfNot("pick"), C::IfNot("run")});
    c->AddTransition(kDrop, kRun, {C::IfNot("drop"), C::If("run")});
    c->AddTransition(kDrop, kIdle, {C::IfNot("drop"), C::IfNot("run")});
    c->SetDefaultState(kIdle);
    return c;
}

std::shared_ptr<const AnimatorController> WorkerAnimatorController::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

}  // namespace qm
