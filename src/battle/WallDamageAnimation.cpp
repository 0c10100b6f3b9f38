/*
 * Follows the animator and turns its progress through the damage state into a shake and a colour
 * flash. LateUpdate drives it all: Begin records the resting position and colours, Show offsets
 * from those records each frame, and End puts them back. Because nothing is added to the current
 * values, the swing cannot drift however many blows land.
 */
#include "battle/WallDamageAnimation.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"

#include <cmath>

namespace qm {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::shared_ptr<AnimatorController> WallDamageAnimation::Controller(float seconds) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Damage");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Damage", seconds);
    // Leaves from any state, Damage included, which is how a second blow restarts the swing.
    c->AddAnyStateTransition("Damage", {AnimatorController::Condition::If("Damage")}, true);
    // No condition, only the exit time: Idle returns once the state has played through.
    c->AddTransition("Damage", "Idle", {}, 1.0f);
    return c;
}

void WallDamageAnimation::Awake() { animator_.Reset(gameObject().GetComponent<Animator>()); }

void WallDamageAnimation::LateUpdate() {
    const Animator* animator = animator_.Get();
    const bool inState = animator && animator->IsInState(state);
    if (!inState) {
        if (playing_) End();
        return;
    }
    const float t = animator->NormalizedTime();
    if (!playing_) {
        // Must come before Show, which needs the recorded rest values.
        Begin();
    } else if (t < lastTime_) {
        // Struck again: the state was entered anew.
        for (Tinted& g : tinted_)
            if (g.object) *g.color = g.rest;
    }
    lastTime_ = t;
    if (t >= 1) {
        End();
        return;
    }
    Show(t);
}

void WallDamageAnimation::OnDisable() {
    // LateUpdate does not run while disabled, so without this the object would stay displaced and
    // tinted.
    if (playing_) End();
}

void WallDamageAnimation::Begin() {
    playing_ = true;
    lastTime_ = 0;
    if (const UIRect* rect = gameObject().GetComponent<UIRect>())
        rest_ = rect->anchoredPosition;
    else
        rest_ = gameObject().localPosition().xy();
    // The colour pointers lead into live components, so each is kept with its object's handle,
    // which is checked before every write.
    tinted_.clear();
    for (const ObjectRef& root : flashed) {
        const SceneObject* o = root.Get();
        if (!o) continue;
        for (Image* i : o->GetComponentsInChildren<Image>())
            tinted_.push_back({ObjectRef(&i->gameObject()), &i->color, i->color});
        for (Label* l : o->GetComponentsInChildren<Label>())
            tinted_.push_back({ObjectRef(&l->gameObject()), &l->color, l->color});
        for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>())
            tinted_.push_back({ObjectRef(&r->gameObject()), &r->color, r->color});
    }
}

// Strength falls from 1 to 0 over the pass. With distance 10 and 3 swings, progress 1/12 puts the
// sine at its first peak and the offset at 10 * 11/12, about 9.2.
void WallDamageAnimation::Show(float progress) {
    const float strength = 1 - progress;
    Place({shakeDistance * strength * std::sin(kTwoPi * shakeSwings * progress), 0});
    for (Tinted& g : tinted_)
        if (g.object) *g.color = Mix(g.rest, flashColor, strength);
}

void WallDamageAnimation::End() {
    playing_ = false;
    Place({0, 0});
    for (Tinted& g : tinted_)
        if (g.object) *g.color = g.rest;
    tinted_.clear();
}

// The same test as in Begin decides what rest_ means: an anchored position with a UIRect,
// otherwise a local position whose z is kept.
void WallDamageAnimation::Place(Vec2 offset) {
    if (UIRect* rect = gameObject().GetComponent<UIRect>()) {
        rect->anchoredPosition = rest_ + offset;
    } else {
        gameObject().SetLocalPosition({rest_.x + offset.x, rest_.y + offset.y, gameObject().localPosition().z});
    }
}

}  // namespace qm
