#pragma once
// Puts the wall's "Damage" animator state on screen: while it plays, this object swings sideways
// with a fading shake and the graphics under `flashed` (the health bar, the wall pieces on the
// field) flash towards `flashColor`. A blow that lands during another starts the swing again.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class Animator;
class AnimatorController;

class WallDamageAnimation : public ComponentOf<WallDamageAnimation> {
public:
    std::string state = "Damage";
    float shakeDistance = 10;  ///< widest swing, at the start of a blow (canvas or world units)
    float shakeSwings = 3;     ///< full swings over one pass of the state
    Color flashColor{1, 0.25f, 0.2f, 1};
    std::vector<ObjectRef> flashed;

    /// "seconds" (the blow's length) is read by the scene reader, which gives the object its animator first.
    template <typename V>
    static void Fields(V& v) {
        v.Value("shakeDistance", &WallDamageAnimation::shakeDistance);
        v.Value("shakeSwings", &WallDamageAnimation::shakeSwings);
        v.Value("flashColor", &WallDamageAnimation::flashColor);
        v.Link("flashed", &WallDamageAnimation::flashed);
    }

    /// The wall's animator: "Idle" until the trigger "Damage" plays "Damage" for `seconds`, from its
    /// start again on every blow.
    static std::shared_ptr<AnimatorController> Controller(float seconds);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool IsPlaying() const { return playing_; }

private:
    struct Tinted {
        ObjectRef object;
        Color* color;  // into a component of `object`; read only while it is alive
        Color rest;
    };

    void Begin();
    void Show(float progress);
    void End();
    void Place(Vec2 offset);

    Handle<Animator> animator_;
    bool playing_ = false;
    float lastTime_ = 0;
    Vec2 rest_{};
    std::vector<Tinted> tinted_;
};

}  // namespace qm
