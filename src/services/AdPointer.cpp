/*
 * Turns real time into a pointer position and the multiplier of the zone under it. Update advances
 * the phase and hands the position to MoveTo, which also works without the animation.
 */
#include "services/AdPointer.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/UIRect.h"

#include <algorithm>
#include <cmath>

namespace qm {

void AdPointer::MoveTo(float position) {
    position_ = std::clamp(position, 0.0f, 1.0f);
    if (UIRect* rect = gameObject().GetComponent<UIRect>()) rect->anchoredPosition.x = (position_ - 0.5f) * width;
    if (zones.empty()) return;
    const size_t n = zones.size();
    // With 5 zones, position 0.5 gives index 2; position 1 gives 5, which the min brings back to
    // 4.
    const size_t zone = std::min(n - 1, static_cast<size_t>(position_ * static_cast<float>(n)));
    multiplier = zones[zone];
}

void AdPointer::Update() {
    if (!playing_ || !(sweepSeconds > 0)) return;
    phase_ = std::fmod(phase_ + time().unscaledDeltaTime / sweepSeconds, 2.0f);
    // Phase 1.25 is on the way back and gives position 0.75.
    MoveTo(phase_ <= 1 ? phase_ : 2 - phase_);
}

}  // namespace qm
