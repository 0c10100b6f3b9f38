#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Log.h"

#include <SDL_image.h>

namespace qm {
namespace {
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to an invisible "offscreen" window when no display is reachable, and probing
// Wayland without one prints noise of its own. Unless a driver was asked for by name, decide first.
std::string MissingDisplay() {
    if (Set("SDL_VIDEODRIVER")) return {};
    if (std::strcmp(SDL_GetPlatform(), "Linux") == 0 && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return {};
}

bool Invisible(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

/// Whether the rect lies at least partly on one of the displays (a monitor may have gone since).
bool OnSomeDisplay(const WindowPlacement& p) {
    const SDL_Rect window{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) &&
            overlap.w >= 64 && overlap.h >= 64)
            return true;
    }
    return false;
}

void SetIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        LogInfo("window: no icon at " + path + " (" + IMG_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

std::string SdlWindow::NoDisplayMessage(const std::string& reason) {
    return "qm: cannot open a window (" + reason + "); run with --headless to play without a display";
}

namespace {
// No render node and no NVIDIA device: whatever OpenGL there is rasterises on the CPU. Deciding it
// before any GL context keeps Mesa's LLVM (some 60 MiB resident) out of the process.
bool NoGpu() {
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::strcmp(forced, "0") != 0)
        return true;
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}

// True when the current OpenGL context is one of Mesa's CPU rasterisers.
bool SoftwareGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!SDL_GL_GetCurrentContext() || !getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    error = MissingDisplay();
    if (!error.empty()) return nullptr;
    // SDL 2 reads the window class from these when the video system starts; a player's own wins.
    if (!options.className.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.className.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.className.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    self->ownsVideo_ = true;
    if (!Set("SDL_VIDEODRIVER") && Invisible(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display: SDL found only its ") + SDL_GetCurrentVideoDriver() + " driver";
        return nullptr;
    }

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        // Portrait 9:16, as tall as the usable screen allows, never taller than the canvas.
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 720, 1280};
        height = std::clamp(static_cast<int>(usable.h * 0.92f), 320, 1280);
        width = height * 9 / 16;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.place && options.width <= 0 && OnSomeDisplay(*options.place)) {
        x = options.place->x;
        y = options.place->y;
        width = options.place->width;
        height = options.place->height;
    }
    // Made hidden and shown once it has its icon, so that a dock never sees it without one.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0) | SDL_WINDOW_HIDDEN;
    self->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!self->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 180, 320);
    SetIcon(self->window_, options.iconPath);
    if (!options.hidden) SDL_ShowWindow(self->window_);
    SDL_GetWindowPosition(self->window_, &self->windowed_.x, &self->windowed_.y);
    SDL_GetWindowSize(self->window_, &self->windowed_.width, &self->windowed_.height);
    if (options.fullscreen || (options.place && options.place->fullscreen && options.width <= 0))
        SetFullscreen(self->window_, true);

    if (!options.software && NoGpu())
        LogInfo("window: no GPU device, so OpenGL would rasterise in software; drawing with SDL's renderer");
    else if (!options.software) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, rendererFlags);
        if (!self->renderer_) LogInfo(std::string("window: no accelerated renderer (") + SDL_GetError() + ")");
        if (self->renderer_ && SoftwareGl()) {
            // OpenGL rasterised on the CPU (a virtual display) costs several times SDL's own software
            // renderer for the same picture, and a hundred MiB more: draw as the screenshots do.
            LogInfo("window: the OpenGL renderer rasterises in software; drawing with SDL's instead");
            SDL_DestroyRenderer(self->renderer_);
            self->renderer_ = nullptr;
        }
    }
    if (!self->renderer_) {
        // The software renderer draws into the window's own surface. Left to itself SDL would show
        // that surface through an OpenGL texture, which on a machine without a GPU (a virtual display,
        // Mesa's software GL) costs many times the drawing; X11 shared memory shows it directly.
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!self->renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(self->renderer_, &info);
    self->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    LogInfo(std::string("window: ") + std::to_string(width) + "x" + std::to_string(height) + " with the " +
            (info.name ? info.name : "?") + " renderer");
    return self;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetFullscreen(SDL_Window* window, bool fullscreen) {
    if (!window) return;
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarning(std::string("window: cannot switch fullscreen (") + SDL_GetError() + ")");
}

bool SdlWindow::IsFullscreen(SDL_Window* window) {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::Track(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
    if (IsFullscreen(window_) || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    if (event.window.event == SDL_WINDOWEVENT_MOVED) {
        windowed_.x = event.window.data1;
        windowed_.y = event.window.data2;
        SDL_GetWindowBordersSize(window_, &borderTop_, &borderLeft_, nullptr, nullptr);
    } else if (event.window.event == SDL_WINDOWEVENT_RESIZED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
}

WindowPlacement SdlWindow::Placement() const {
    WindowPlacement p = windowed_;
    // SDL reports the inside's place, a window manager places the frame: keep the frame's, or the
    // window would creep down and right by its decoration at every start.
    p.x -= borderLeft_;
    p.y -= borderTop_;
    p.fullscreen = IsFullscreen(window_);
    return p;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void SdlWindow::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

Letterbox SdlWindow::CanvasBox() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return Letterbox(Vec2{static_cast<float>(w), static_cast<float>(h)});
}

Vec2 SdlWindow::PointToPixels(float x, float y) const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    OutputSize(pw, ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(pw) / static_cast<float>(ww), y * static_cast<float>(ph) / static_cast<float>(wh)};
}

}  // namespace qm
