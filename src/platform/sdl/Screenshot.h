#pragma once
// Reads back what a renderer drew and stores it as PNG (SDL2_image), for tests and the README.

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/sdl/PixelImage.h"

namespace qm {

class Screenshot {
public:
    /// The current render target's pixels. Call after drawing and before presenting: a presented
    /// back buffer has undefined contents.
    static std::optional<PixelImage> Capture(SDL_Renderer* renderer);
    /// False (logged with the path and reason) when the file cannot be written.
    static bool SavePng(const PixelImage& image, const std::string& path);
    static bool Save(SDL_Renderer* renderer, const std::string& path);
    /// Any picture SDL2_image reads, as RGBA.
    static std::optional<PixelImage> Load(const std::string& path);
};

}  // namespace qm
