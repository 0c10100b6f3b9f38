/*
 * Steps each registered animator on an object that takes part, by scaled or unscaled time, then
 * delivers what they queued in a second pass, so handlers run only after the animators have moved.
 * A delivery carries the epoch and entry its animator had when it was queued; Deliver compares
 * these with the current values to drop what has gone stale.
 */
#include "engine/AnimatorSystem.h"

#include "engine/AnimationEventReceiver.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

void AnimatorSystem::Register(Animator* animator) { animators_.Add(animator); }

void AnimatorSystem::Unregister(Animator* animator) { animators_.Remove(animator); }

void AnimatorSystem::Queue(const Animator& animator, Kind kind, int state, int index, float normalizedTime) {
    pending_.push_back({Handle<Animator>(const_cast<Animator*>(&animator)), animator.epoch_, animator.entry_,
                        kind, state, index, normalizedTime});
}

void AnimatorSystem::Advance(World& world) {
    // Advancing runs no game code, so the list cannot change under the loop.
    const Time& time = world.time();
    for (Animator* a : animators_.items()) {
        if (!a->gameObject().TakesPart()) continue;
        a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                       : time.deltaTime);
    }
    // Whatever the deliveries queue (a Play from an event handler) waits for the next step.
    batch_.swap(pending_);
    // The loop walks batch_ because a handler that queues more appends to pending_; growing the
    // vector being walked could reallocate it and leave d dangling.
    for (const Delivery& d : batch_) Deliver(d);
    batch_.clear();
}

void AnimatorSystem::Deliver(const Delivery& d) {
    Animator* a = d.animator.Get();
    // Tested per delivery, not once per batch, since a handler called earlier in the same batch
    // may have destroyed, reset or hidden this animator.
    if (!a || a->epoch_ != d.epoch || !a->system_ || !a->gameObject().TakesPart()) return;
    // A handler may swap the controller; keep the one the delivery refers to alive.
    const std::shared_ptr<const AnimatorController> controller = a->controller_;
    if (!controller || d.state < 0 || static_cast<size_t>(d.state) >= controller->states().size()) return;
    const AnimatorController::State& state = controller->state(d.state);
    SceneObject& object = a->gameObject();
    switch (d.kind) {
        case Kind::Event: {
            const std::string& name = state.events[static_cast<size_t>(d.index)].name;
            // By index: a handler may add components.
            for (size_t i = 0; i < object.components().size(); ++i) {
                Component* c = object.components()[i].get();
                auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
                if (receiver && c->isActiveAndEnabled()) receiver->OnAnimationEvent(name);
            }
            break;
        }
        case Kind::Enter:
        case Kind::Exit: {
            AnimatorStateInfo info;
            info.name = state.name;
            info.length = state.length;
            info.loop = state.loop;
            // The time comes from the delivery, so a hook sees how far the state had got when the
            // change was queued.
            info.normalizedTime = d.normalizedTime;
            for (size_t i = 0; i < a->behaviours_.size(); ++i) {
                if (a->behaviours_[i].first != state.name) continue;
                StateMachineBehaviour* b = a->behaviours_[i].second.get();
                if (d.kind == Kind::Enter)
                    b->OnStateEnter(*a, info);
                else
                    b->OnStateExit(*a, info);
                if (a->epoch_ != d.epoch || !a->system_) return;  // the hook discarded the state
            }
            break;
        }
        case Kind::End:
            // A differing entry means the state was left after its end was queued, and the object
            // then stays shown.
            if (state.deactivateObjectAtEnd && a->entry_ == d.entry) object.SetActive(false);
            break;
    }
}

}  // namespace qm
