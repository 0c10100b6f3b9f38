#pragma once
// Advances the world's enabled animators in every step and delivers what they collected at one
// point (see Animator.h for the order).

#include "engine/Animator.h"
#include "engine/EnabledList.h"
#include "engine/Handle.h"
#include "engine/WorldSystem.h"

#include <cstdint>
#include <vector>

namespace qm {

class AnimatorSystem : public WorldSystem {
public:
    void Advance(World& world) override;
    size_t AnimatorCount() const { return animators_.size(); }

private:
    friend class Animator;

    enum class Kind { Event, Enter, Exit, End };
    struct Delivery {
        Handle<Animator> animator;
        uint32_t epoch;
        uint32_t entry;
        Kind kind;
        int state;
        int index;             // event index within the state
        float normalizedTime;  // for Enter and Exit
    };

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Queue(const Animator& animator, Kind kind, int state, int index = 0, float normalizedTime = 0);
    void Deliver(const Delivery& d);

    EnabledList<Animator> animators_;
    std::vector<Delivery> pending_;
    std::vector<Delivery> batch_;
};

}  // namespace qm
