/*
 * Moves pictures between SDL and PixelImage: it reads back the current frame, writes PNG files and
 * loads image files. Save chains Capture and SavePng, while Load stands alone and serves the
 * picture lookup. Failure comes back as an empty optional or false, never as an exception of its
 * own.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace qm {

std::optional<PixelImage> Screenshot::Capture(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    // With a render target set, the pixels are read from that texture, so its size counts and not
    // the window's.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        return std::nullopt;
    if (w <= 0 || h <= 0) return std::nullopt;
    PixelImage image(w, h);
    // Rows are packed without padding, w * 4 bytes each, to match PixelImage. Read before
    // presenting, as SDL does not keep the back buffer's contents afterwards.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        LogError(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    // The window has no alpha channel to speak of; keep the picture opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::SavePng(const PixelImage& image, const std::string& path) {
    if (image.Empty()) {
        LogError("screenshot: nothing to write to " + path);
        return false;
    }
    // The surface borrows the image's pixels without copying, so the image must outlive it, and
    // freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) LogError("screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path) {
    std::optional<PixelImage> image = Capture(renderer);
    return image && SavePng(*image, path);
}

std::optional<PixelImage> Screenshot::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        LogError("picture: cannot read " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Files may be paletted or lack alpha; converting gives the four-byte layout PixelImage
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    PixelImage image(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace qm
