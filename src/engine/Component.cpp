/*
 * Forwards a component's calls to the services of its object's world: the tree, the routines and
 * the scheduled calls, with this component as the key. They need an owner; only SetEnabled,
 * isActiveAndEnabled and StartRoutine cope without one.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }

void Component::SetEnabled(bool value) {
    // Before the component is attached there is no tree to tell, so only the flag changes;
    // afterwards the tree makes the change.
    if (!owner_) {
        enabled_ = value;
        return;
    }
    world().tree().SetEnabled(*this, value);
}

void Component::Update() { world().tree().SkipPass(*this, SceneTree::Pass::Update); }
void Component::LateUpdate() { world().tree().SkipPass(*this, SceneTree::Pass::LateUpdate); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->TakesPart();
}

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object's state is asked, not the enabled flag, so a disabled component on an active
    // object can still start routines.
    if (!owner_ || !owner_->TakesPart()) {
        LogError("StartRoutine refused: object '" + (owner_ ? owner_->Path() : std::string("?")) +
                 "' is not active");
        return {};
    }
    return world().routines().Start(this, std::move(routine), world().time());
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The due time is absolute: a delay of 2 at time 10 is due at 12. The rate of -1 stands for a
    // single call.
    world().invokes().Schedule(this, name, world().time().time + delay, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    world().invokes().Schedule(this, name, world().time().time + delay, rate, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { world().invokes().Cancel(this, name); }
void Component::CancelInvoke() { world().invokes().CancelAll(this); }
bool Component::IsInvoking(const std::string& name) const { return world().invokes().IsPending(this, name); }

}  // namespace qm
