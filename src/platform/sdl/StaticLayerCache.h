#pragma once
// The bottom of the world's draw list that stays the same from frame to frame (the ground, the
// decor, the base and its wall while nothing moves them) drawn once into a texture of the output's
// size and then copied as one quad, until something in it changes or the camera moves.
//
// What the cache holds is found by comparing each renderer's signature (everything its drawing
// depends on: placement, tint, shape) with the previous frame's: the leading run that did not change
// is cached once it is long enough to be worth it. A changed entry, another view or another output
// size draws it again; nothing is kept that could differ from drawing the sprites directly.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/RenderTypes.h"

namespace qm {

class Renderer;
class SdlRenderer2D;

class StaticLayerCache {
public:
    /// Shorter runs are drawn directly: a copy of the whole viewport costs about as much.
    static constexpr size_t kMinEntries = 8;

    explicit StaticLayerCache(SdlRenderer2D& renderer);
    StaticLayerCache(const StaticLayerCache&) = delete;
    StaticLayerCache& operator=(const StaticLayerCache&) = delete;
    ~StaticLayerCache();

    /// What a renderer's drawing depends on, hashed; particle effects change every frame.
    static uint64_t Signature(const Renderer& renderer);

    struct Plan {
        size_t covered = 0;    ///< leading entries the cached picture shows (0: draw them all)
        bool redraw = false;   ///< draw those entries into target() first
    };
    /// This frame's signatures, in draw order, and a key of the view they are drawn with.
    Plan Prepare(std::span<const uint64_t> signatures, uint64_t viewKey, int outputWidth, int outputHeight);
    TextureId target() const { return target_; }
    /// Draws into the cache from now on (cleared), until EndRedraw.
    void BeginRedraw();
    void EndRedraw();
    /// Copies the cached viewport to the output.
    void Draw(DrawKey key, SDL_Rect viewport);

    /// Redraws of the cached picture so far.
    uint64_t redraws() const { return redraws_; }

private:
    SdlRenderer2D& renderer_;
    TextureId target_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t viewKey_ = 0;
    std::vector<uint64_t> cached_;    // the signatures of what the picture shows
    std::vector<uint64_t> previous_;  // last frame's, to see what holds still
    uint64_t redraws_ = 0;
};

}  // namespace qm
