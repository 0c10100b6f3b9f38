#pragma once
// The worker's animation state machine, shared by every worker.
//
// States: "Idle" (the default), "Run", "Pick", "Drop". Bools "run", "pick" and "drop" as the worker
// sets them: entering Pick or Drop sets that bool and leaves "run" as it was, so Pick and Drop are
// left only once their own bool is cleared. Events: "PickUp" in the pick clip when the load is in
// hand and "DropOff" in the drop clip when it is put down. Both come later than the stuck check's
// 0.1 s turn-back, so a worker that turns back keeps its load instead of delivering it where it
// stands.

#include "engine/AnimatorController.h"

#include <memory>
#include <string_view>

namespace qm {

class WorkerAnimatorController {
public:
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kRun = "Run";
    static constexpr std::string_view kPick = "Pick";
    static constexpr std::string_view kDrop = "Drop";

    static constexpr float kIdleLength = 1.2f;
    static constexpr float kStrideLength = 0.5f;
    static constexpr float kPickLength = 0.5f;
    static constexpr float kPickUpAt = 0.35f;
    static constexpr float kDropLength = 0.5f;
    static constexpr float kDropOffAt = 0.35f;

    static std::shared_ptr<const AnimatorController> Controller();

private:
    static std::shared_ptr<AnimatorController> Build();
};

}  // namespace qm
