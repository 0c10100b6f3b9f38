/*
 * Turns SDL finger events into camera zoom. Handle keeps the position of each finger that is down,
 * in output pixels; with two down, Spread and Middle give the amount and the centre of the zoom.
 * Mouse events that SDL derives from touch are swallowed after a pinch until the last finger
 * lifts.
 */
#include "platform/sdl/PinchZoom.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/PointerRouter.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

// Needs at least two fingers in the map, which Handle checks with pinching() first; the two lowest
// ids count.
float PinchZoom::Spread() const {
    auto it = fingers_.begin();
    const Vec2 a = it->second;
    return (a - (++it)->second).Length();
}

Vec2 PinchZoom::Middle() const {
    auto it = fingers_.begin();
    const Vec2 a = it->second;
    return (a + (++it)->second) / 2;
}

bool PinchZoom::Handle(const SDL_Event& event, World& world, PointerRouter& pointer, Vec2 outputSize) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            fingers_[event.tfinger.fingerId] = Vec2{event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y};
            if (pinching()) {
                if (pointer.isPressed()) pointer.Cancel();
                pinched_ = true;
                lastSpread_ = Spread();
            }
            return true;
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) return true;
            it->second = Vec2{event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y};
            if (!pinching()) return true;
            const float spread = Spread();
            const Camera* camera = Camera::Main(world);
            auto* control = camera ? camera->gameObject().GetComponent<CameraPanZoom>() : nullptr;
            // The step count is the power of zoomStep that equals the ratio of the spreads: with
            // zoomStep 1.1, going from 100 to 121 pixels gives 2. Both spreads must exceed one
            // pixel, which keeps the logarithm finite.
            if (control && control->isActiveAndEnabled() && lastSpread_ > 1 && spread > 1)
                control->Zoom(std::log(spread / lastSpread_) / std::log(control->zoomStep), Middle());
            lastSpread_ = spread;
            return true;
        }
        case SDL_FINGERUP:
            fingers_.erase(event.tfinger.fingerId);
            if (fingers_.empty()) pinched_ = false;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which == SDL_TOUCH_MOUSEID && pinched_;
        case SDL_MOUSEMOTION:
            return event.motion.which == SDL_TOUCH_MOUSEID && pinched_;
        default: return false;
    }
}

}  // namespace qm
