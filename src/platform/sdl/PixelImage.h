#pragma once
// A picture in memory: rows top to bottom, four bytes per pixel (R, G, B, A), straight alpha.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace qm {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    void Set(int x, int y, Color c) {
        uint8_t* p = At(x, y);
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(c.a);
    }
    static uint8_t ToByte(float v) {
        const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
    }
};

}  // namespace qm
