/*
 * Owns an SDL surface in memory with its renderer and reads single pixels back, so tests can
 * compare what was drawn. Draw through the renderer, flush it, then call At or Near.
 */
#pragma once
// A software renderer drawing into a memory surface: the SDL front end's drawing, without a display.

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/Math.h"

namespace qm::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class SoftwareCanvas {
public:
    // A failure throws nothing and leaves the renderer null, so a caller that may ask for an
    // unsupported format has to check it.
    SoftwareCanvas(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    ~SoftwareCanvas() {
        // The renderer draws into the surface, so it goes first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    Rgba At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width * 4. The coordinates are not
        // checked and must lie inside the surface.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    /// Close to the colour, allowing for rounding and smoothing.
    bool Near(int x, int y, Color c, int tolerance = 8) const {
        const Rgba p = At(x, y);
        // Scales 0..1 to 0..255 with rounding, so 0.5 becomes 128. Alpha is not compared.
        const auto close = [tolerance](int v, float f) { return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance; };
        return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace qm::test
