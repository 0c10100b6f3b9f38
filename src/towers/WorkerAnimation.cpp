/*
 * Relays the two named animation events to the Worker found above this object on waking; other
 * names are ignored, and once that worker is gone the events have no effect.
 */
#include "towers/WorkerAnimation.h"

#include "towers/Worker.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace qm {

void WorkerAnimation::Awake() {
    worker.Reset(gameObject().GetComponentInParent<Worker>());
    if (!worker) LogWarning("WorkerAnimation on '" + gameObject().Path() + "' has no Worker above it");
}

void WorkerAnimation::OnAnimationEvent(const std::string& name) {
    if (name == "PickUp")
        PickUp();
    else if (name == "DropOff")
        DropOff();
}

void WorkerAnimation::PickUp() {
    if (Worker* w = worker.Get()) w->PickUp();
}

void WorkerAnimation::DropOff() {
    if (Worker* w = worker.Get()) w->DropOff();
}

}  // namespace qm
