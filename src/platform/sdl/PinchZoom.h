#pragma once
// Two fingers on a touch screen zoom the camera about their midpoint, as a wheel does about the
// mouse. One finger is left to the pointer routing (SDL turns it into the mouse: a tap is a click,
// a drag a drag); while two are down the pointer's press is cancelled and the mouse copies SDL makes
// of the fingers are ignored, so a pinch never drops a tower or pans.

#include <SDL.h>

#include <map>

#include "engine/Math.h"

namespace qm {

class PointerRouter;
class World;

class PinchZoom {
public:
    /// True when the event belongs to the pinch (the caller then leaves it alone). `outputSize` is
    /// the drawable's size in pixels, to which SDL's normalised finger positions are scaled.
    bool Handle(const SDL_Event& event, World& world, PointerRouter& pointer, Vec2 outputSize);
    bool pinching() const { return fingers_.size() >= 2; }

private:
    float Spread() const;
    Vec2 Middle() const;

    std::map<SDL_FingerID, Vec2> fingers_;
    float lastSpread_ = 0;
    /// Set from the second finger down until every finger is up: a lone finger left over from a
    /// pinch does not start a drag.
    bool pinched_ = false;
};

}  // namespace qm
