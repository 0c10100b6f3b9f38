#pragma once
// Sits on a worker's visual child, beside its animator, and hands the animation events "PickUp" and
// "DropOff" to the worker it belongs to.

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Worker;

class WorkerAnimation : public ComponentOf<WorkerAnimation>, public AnimationEventReceiver {
public:
    /// The worker above this object; found when it wakes.
    Handle<Worker> worker;

    void Awake() override;
    void OnAnimationEvent(const std::string& name) override;

    void PickUp();
    void DropOff();
};

}  // namespace qm
