/*
 * Drives the blast from its elapsed share of lifetime, which sets both scale and opacity; enabling
 * restarts it.
 */
#include "progression/NukeExplosion.h"

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

void NukeExplosion::OnEnable() {
    elapsed_ = 0;
    Show(0);
}

void NukeExplosion::Update() {
    elapsed_ += time().deltaTime;
    if (elapsed_ >= lifetime) {
        world().Destroy(&gameObject());
        return;
    }
    Show(elapsed_ / lifetime);
}

void NukeExplosion::Show(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // Fast at first, as a blast swells.
    const float swell = 1 - (1 - t) * (1 - t);
    // At t = 0.5 swell is 0.75, so the defaults give 0.2 + 0.8 * 0.75 = 0.8.
    const float scale = startScale + (endScale - startScale) * swell;
    gameObject().SetLocalScale(Vec3{scale, scale, 1});
    if (SpriteRenderer* flash = gameObject().GetComponent<SpriteRenderer>()) {
        // Read only once: a later read would take the faded value for the full opacity.
        if (alpha_ < 0) alpha_ = flash->color.a;
        flash->color.a = alpha_ * (1 - t);
    }
}

}  // namespace qm
