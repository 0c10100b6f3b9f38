/*
 * Routes a software-rendered frame through an intermediate texture when the output's pixel layout
 * blends slowly. The constructor decides this from the format; Begin then redirects the renderer
 * into the texture and End copies the result to the output. With a fast layout both leave the
 * renderer alone, so callers can bracket every frame with them.
 */
#include "platform/sdl/SoftwareFrame.h"

namespace qm {
namespace {

Uint32 WindowSurfaceFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // The software renderer draws into the window's surface; asking for it again returns that one.
    const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    return surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

}  // namespace

SoftwareFrame::SoftwareFrame(SDL_Renderer* renderer, Uint32 outputFormat) : renderer_(renderer) {
    const Uint32 format = outputFormat != SDL_PIXELFORMAT_UNKNOWN ? outputFormat : WindowSurfaceFormat(renderer);
    // An unknown format counts as fast, so drawing goes straight to the output.
    offscreen_ = format != SDL_PIXELFORMAT_UNKNOWN && !FastLayout(format);
}

SoftwareFrame::~SoftwareFrame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SoftwareFrame::FastLayout(Uint32 format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

void SoftwareFrame::Begin() {
    if (active_) SDL_SetRenderTarget(renderer_, nullptr);  // the last frame was never ended: dropped
    active_ = false;
    // A target the caller has bound stays bound; active_ remains false, so End copies nothing.
    if (!offscreen_ || SDL_GetRenderTarget(renderer_)) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    if (!texture_ || width != width_ || height != height_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
        width_ = width;
        height_ = height;
        if (!texture_) {
            offscreen_ = false;  // drawn directly, as before
            return;
        }
        // The copy must overwrite the output, not blend with what is already there.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    active_ = SDL_SetRenderTarget(renderer_, texture_) == 0;
}

void SoftwareFrame::End() {
    if (!active_) return;
    active_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip rectangle left on the output would cut the copy short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

}  // namespace qm
