/*
 * Turns drawing calls into queued commands that share one vertex list and one index list, then
 * sorts and draws them through an SDL renderer. BeginFrame empties the queue and trims the picture
 * caches, shape, sprite and text calls append to it, and Flush, reached through EndFrame or a
 * change of render target, sends it out. One path merges neighbouring commands into triangle
 * batches; the other, chosen by software_, fills and copies upright rectangles one by one, using
 * pictures baked in advance for turned, scaled or tinted sprites. Textures stay alive until the
 * next BeginFrame, because queued commands hold raw pointers to them.
 */
#include "platform/sdl/SdlRenderer2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ShapePainter.h"
#include "platform/sdl/Triangulator.h"

namespace qm {
namespace {
// Budgets in bytes at four bytes a pixel, compared in TrimCache. Discs, rings and gradients are
// each measured on their own against the smaller one: 16 << 20 is 16777216 bytes, as much as a
// single 2048x2048 picture.
constexpr size_t kShapeCacheBytes = 16u << 20;
constexpr size_t kBakedCacheBytes = 64u << 20;
constexpr int kMaxShapeDiameter = 512;  // larger circles scale this picture up

// Looks at the alpha bytes only, which sit at offsets 3, 7, 11 and so on. The result lets a
// command be drawn without blending, so a single translucent pixel has to make it false; an empty
// image counts as not opaque.
bool Opaque(const PixelImage& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return !image.Empty();
}

// The sign tells which way round two edges lie. With y down, x edge (1,0) and y edge (0,1) give
// +1; mirroring the x edge to (-1,0) gives -1, which is how DrawBaked detects a flip.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Fills just the low 32 bits, with alpha lowest. Gradient relies on this to put two colours in one
// 64-bit word, and DrawBaked shifts right by 8 to drop the alpha and keep 24 bits of colour.
uint64_t Pack(SDL_Color c) {
    return (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | uint64_t{c.a};
}

bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// A fill as a key: method, origin, direction and the amount in 4096ths (a dial that moves shows
// a new copy each 4096th of a turn at most).
uint64_t FillKey(const ImageFill& fill) {
    // Without a fill the other fields have no effect, so they all share key 0. Otherwise the
    // amount takes bits 0 to 12, since it peaks at 4096, and stays clear of the direction at bit
    // 19; DrawBaked reads it back from the low 16 bits. Half a fill is stored as 2048.
    if (fill.method == FillKind::None) return 0;
    const auto amount = static_cast<uint64_t>(std::lround(std::clamp(fill.amount, 0.0f, 1.0f) * 4096.0f));
    return (uint64_t(fill.method) << 24) | (uint64_t(fill.origin & 3) << 20) | (fill.clockwise ? 1u << 19 : 0u) | amount;
}

// Reorders R, G, B, A bytes into 32-bit words with alpha on top, the layout of the ARGB8888
// textures made in Upload. The texture must be exactly as large as the image, because the whole of
// it is replaced with a pitch of width * 4 bytes.
bool WritePixels(SDL_Texture* texture, const PixelImage& image) {
    std::vector<Uint32> argb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = image.rgba.data() + i * 4;
        argb[i] = (Uint32{p[3]} << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | Uint32{p[2]};
    }
    return SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4) == 0;
}

SDL_Color ToSdl(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 becomes 127.5 +
    // 0.5 = 128. The clamp keeps out-of-range colours from overflowing the byte.
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

// software_ picks the drawing path and may be forced by `path`, while softwareFrame_ depends on
// the real renderer alone. The two can therefore differ: forced copies on a hardware renderer run
// without a SoftwareFrame. Without fonts both text objects stay null and the text calls do
// nothing.
SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer, FontLibrary* fonts, DrawPath path, Uint32 outputFormat)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info{};
    const bool softwareRenderer =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    software_ = path == DrawPath::Copies || (path == DrawPath::Auto && softwareRenderer);
    if (softwareRenderer) softwareFrame_ = std::make_unique<SoftwareFrame>(renderer_, outputFormat);
    if (fonts_) {
        glyphs_ = std::make_unique<GlyphCache>(renderer_, *fonts_);
        painter_ = std::make_unique<TextPainter>(*fonts_, *glyphs_);
        painter_->bakeColours = software_;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
}

// painter_ goes first because it was built on a reference to the glyph cache. The SDL renderer is
// not destroyed here; it belongs to the caller and must still be alive while the textures are
// freed.
SdlRenderer2D::~SdlRenderer2D() {
    painter_.reset();
    glyphs_.reset();
    softwareFrame_.reset();
    for (TextureSlot& slot : textures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (auto* cache : {&discs_, &rings_, &gradients_, &baked_})
        for (auto& [key, shape] : *cache) SDL_DestroyTexture(shape.texture);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
}

// Starts a new queue, and drops anything queued since the last Flush without drawing it. The frame
// counter moves first because TrimCache measures age against it, and the size is read after
// softwareFrame_->Begin because it follows whichever render target is then bound.
void SdlRenderer2D::BeginFrame(Color background) {
    ++frame_;
    if (softwareFrame_) softwareFrame_->Begin();
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &outputWidth_, &outputHeight_);
    else
        SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    // Caches are trimmed only here: queued commands point at their textures until Flush.
    if (glyphs_) glyphs_->TrimIfFull();
    TrimCache(discs_, kShapeCacheBytes);
    TrimCache(rings_, kShapeCacheBytes);
    TrimCache(gradients_, kShapeCacheBytes);
    TrimCache(baked_, kBakedCacheBytes);
    // Textures replaced or destroyed during the last frame can go now: the queue that might have
    // pointed at them is emptied just below and nothing draws in between.
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    // Entry 0 is a placeholder that means no clipping, so real rectangles start at index 1.
    // activeClip_ is set to -1, which matches no entry, so the first command of the next Flush
    // applies its clip whatever it is.
    clips_.resize(1);
    clip_ = 0;
    activeClip_ = -1;
    seq_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Affects commands queued from now on; each command remembers the index, not the rectangle. Every
// rectangle gets a new entry, so setting the same one twice still separates the commands into
// different batches.
void SdlRenderer2D::SetClip(std::optional<SDL_Rect> pixels) {
    if (!pixels) {
        clip_ = 0;
        return;
    }
    clips_.push_back(*pixels);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

// Opens a command whose vertices and indices are the ones appended next, so it must be completed
// before another Begin. The returned reference may dangle after the next Begin, which can make
// commands_ grow and move.
SdlRenderer2D::Command& SdlRenderer2D::Begin(DrawKey key, SDL_Texture* texture, bool textureOpaque) {
    Command& c = commands_.emplace_back();
    c.key = key;
    c.seq = seq_++;
    c.texture = texture;
    // Only a first guess: plain fills start as opaque and Vertex withdraws that as soon as a
    // translucent colour arrives.
    c.opaque = texture == nullptr || textureOpaque;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.clip = clip_;
    return c;
}

// Draws part of a cached picture with its corner on a whole pixel. A width or height of zero or
// less means the natural size of that part: a 64 pixel wide picture with uv.w 0.5 comes out 32
// wide.
void SdlRenderer2D::Copy(DrawKey key, const CachedShape& shape, float x, float y, SDL_Color color, RectF uv,
                         float width, float height) {
    const float w = width > 0 ? width : static_cast<float>(shape.width) * uv.w;
    const float h = height > 0 ? height : static_cast<float>(shape.height) * uv.h;
    x = std::round(x), y = std::round(y);
    Command& c = Begin(key, shape.texture, shape.opaque);
    Quad(c, {x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, color, uv);
}

// One translucent vertex turns blending on for the whole command, since the blend mode is set per
// draw call and not per vertex.
void SdlRenderer2D::Vertex(Command& c, Vec2 pixel, SDL_Color color, Vec2 uv) {
    if (color.a != 255) c.opaque = false;
    vertices_.push_back(SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{uv.x, uv.y}});
    ++c.vertexCount;
}

// Indices count from the command's own first vertex, so the second quad of a command gets 4, 5, 6,
// 4, 6, 7. DrawDirect depends on this pattern: it takes the first index of each six and reads the
// corners from it and the three vertices after it.
void SdlRenderer2D::Quad(Command& c, Vec2 a, Vec2 b, Vec2 cc, Vec2 d, SDL_Color color, RectF uv) {
    // a, b, cc, d run round the quad: top-left, top-right, bottom-right, bottom-left of the picture.
    const int base = static_cast<int>(c.vertexCount);
    Vertex(c, a, color, {uv.x, uv.y});
    Vertex(c, b, color, {uv.x + uv.w, uv.y});
    Vertex(c, cc, color, {uv.x + uv.w, uv.y + uv.h});
    Vertex(c, d, color, {uv.x, uv.y + uv.h});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    c.indexCount += 6;
}

// An empty or inverted rectangle adds nothing. Callers can thus pass edge strips that shrink to
// zero, and a command left without indices draws nothing.
void SdlRenderer2D::PixelRect(Command& c, float x0, float y0, float x1, float y1, SDL_Color color) {
    if (x1 <= x0 || y1 <= y0) return;
    Quad(c, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

// A view with a negative scale swaps the corners, so the smaller coordinate is taken as the origin
// and the size is made positive. The shape code can then count on r.x, r.y being the top-left on
// screen.
SDL_FRect SdlRenderer2D::ToPixels(RectF rect) const {
    const Vec2 a = view_.Apply({rect.x, rect.y});
    const Vec2 b = view_.Apply({rect.x + rect.w, rect.y + rect.h});
    return SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// --- textures ---------------------------------------------------------------------------------

SDL_Texture* SdlRenderer2D::Upload(const PixelImage& image, bool smooth) {
    // Null covers both an empty image and a failed creation; callers test for it. On success the
    // caller owns the texture and has to store it where it will be destroyed.
    if (image.Empty()) return nullptr;
    // ARGB8888 is the software renderer's own layout: copies between equal layouts take SDL's
    // fast blitters, other layouts convert every pixel.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        LogError("renderer: cannot make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " texture: " + SDL_GetError());
        return nullptr;
    }
    WritePixels(texture, image);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

// Returns 0 on failure, the id that DrawSprite reads as no picture. The slot keeps a copy of the
// pixels because DrawBaked resamples them in memory.
TextureId SdlRenderer2D::CreateTexture(const PixelImage& image, bool smooth) {
    SDL_Texture* texture = Upload(image, smooth);
    if (!texture) return 0;
    return Store(TextureSlot{texture, image.width, image.height, Opaque(image), smooth, 0, image});
}

// Ids are the slot index plus one, which keeps 0 free. A reused slot continues its version count,
// so baked copies keyed by id and version cannot match a former picture: a slot destroyed at
// version 5 stands at 6 and is reused at 7.
TextureId SdlRenderer2D::Store(TextureSlot slot) {
    if (!freeTextures_.empty()) {
        const TextureId id = freeTextures_.back();
        freeTextures_.pop_back();
        slot.version = textures_[id - 1].version + 1;
        textures_[id - 1] = std::move(slot);
        return id;
    }
    textures_.push_back(std::move(slot));
    return static_cast<TextureId>(textures_.size());
}

bool SdlRenderer2D::UpdateTexture(TextureId id, const PixelImage& image) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].texture || image.Empty()) return false;
    TextureSlot& slot = textures_[id - 1];
    // An SDL texture has a fixed size, so a picture of another size needs a new one under the same
    // id. It is created before the old one is retired, so a failed upload leaves the slot as it
    // was.
    if (slot.width != image.width || slot.height != image.height) {
        SDL_Texture* replacement = Upload(image, slot.smooth);
        if (!replacement) return false;
        retired_.push_back(slot.texture);  // queued commands may still draw the old picture
        slot.texture = replacement;
        slot.width = image.width;
        slot.height = image.height;
    } else if (!WritePixels(slot.texture, image)) {
        return false;
    }
    slot.opaque = Opaque(image);
    slot.pixels = image;
    ++slot.version;  // baked copies of the old picture are no longer looked up, and age out
    return true;
}

void SdlRenderer2D::DestroyTexture(TextureId id) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].texture) return;
    // Queued commands may still point at it, so it is freed after they are drawn.
    retired_.push_back(textures_[id - 1].texture);
    // The version has to survive the reset of the slot; starting again from the default could
    // bring back a key under which an old baked copy is still cached.
    const uint32_t version = textures_[id - 1].version;
    textures_[id - 1] = TextureSlot{};
    textures_[id - 1].version = version + 1;
    freeTextures_.push_back(id);
}

TextureId SdlRenderer2D::CreateTarget(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return 0;
    // Copied texel for pixel: nearest keeps every pixel as it was drawn.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Marked opaque, so it is drawn without blending whatever alpha was left in it. Its pixels
    // stay empty, as the picture exists only in the SDL texture.
    return Store(TextureSlot{texture, width, height, true, false, 0, PixelImage{}});
}

void SdlRenderer2D::BeginTarget(TextureId target, Color clear) {
    if (target == 0 || target > textures_.size() || !textures_[target - 1].texture) return;
    // What is queued so far belongs to the previous target and must be drawn before the switch. An
    // unknown id returns earlier and leaves the current target in place.
    Flush();
    SDL_SetRenderTarget(renderer_, textures_[target - 1].texture);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Draws the remaining commands into the target before leaving it. With a SoftwareFrame, drawing
// returns to that frame's own target and not to the window.
void SdlRenderer2D::EndTarget() {
    Flush();
    SDL_SetRenderTarget(renderer_, softwareFrame_ ? softwareFrame_->target() : nullptr);
}

// The area is in pixels and serves as both source and destination, so the view is not applied and
// nothing is scaled. For an 800x600 target the area 200, 150, 400, 300 gives uv 0.25, 0.25, 0.5,
// 0.5.
void SdlRenderer2D::CopyTarget(DrawKey key, TextureId target, SDL_Rect area) {
    if (target == 0 || target > textures_.size() || !textures_[target - 1].texture) return;
    const TextureSlot& slot = textures_[target - 1];
    const float w = static_cast<float>(slot.width), h = static_cast<float>(slot.height);
    const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
    const float x1 = x0 + static_cast<float>(area.w), y1 = y0 + static_cast<float>(area.h);
    Command& c = Begin(key, slot.texture, true);
    Quad(c, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, SDL_Color{255, 255, 255, 255},
         RectF{x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h});
}

Vec2 SdlRenderer2D::TextureSize(TextureId id) const {
    if (id == 0 || id > textures_.size()) return {};
    return {static_cast<float>(textures_[id - 1].width), static_cast<float>(textures_[id - 1].height)};
}

// Once over the limit, drops every picture not used in the frame just finished, without regard to
// how much that frees; the cache can stay above the limit when all of it is in use. Textures are
// destroyed at once, so no queued command may refer to them.
void SdlRenderer2D::TrimCache(ShapeCache& cache, size_t limit) {
    size_t bytes = 0;
    for (const auto& [key, shape] : cache) bytes += shape.bytes;
    if (bytes <= limit) return;
    for (auto it = cache.begin(); it != cache.end();) {
        // The counter has already advanced: in frame 10 a picture last used in frame 9 stays and
        // one from frame 8 goes.
        if (it->second.lastUsed + 1 < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

// Call this only after a lookup has missed. Assigning over an existing key would replace its
// texture pointer without destroying the texture.
SdlRenderer2D::CachedShape* SdlRenderer2D::Remember(ShapeCache& cache, const CacheKey& key, const PixelImage& image,
                                                    bool smooth) {
    SDL_Texture* texture = Upload(image, smooth);
    if (!texture) return nullptr;
    CachedShape shape;
    shape.texture = texture;
    shape.lastUsed = frame_;
    shape.width = image.width;
    shape.height = image.height;
    shape.bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    shape.opaque = Opaque(image);
    return &cache.insert_or_assign(key, shape).first->second;
}

SdlRenderer2D::CachedShape* SdlRenderer2D::Shape(ShapeCache& cache, const CacheKey& key, int diameter,
                                                 float thickness, SDL_Color color) {
    auto it = cache.find(key);
    CachedShape* shape = nullptr;
    if (it != cache.end()) {
        shape = &it->second;
    } else {
        PixelImage image = ShapePainter::Ring(diameter, thickness);
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = color.r, image.rgba[i + 1] = color.g, image.rgba[i + 2] = color.b;
            // Scales the coverage of the smoothed edge by the colour's alpha: 128 coverage at
            // alpha 128 gives 64. The colour itself is written to every pixel, transparent ones
            // too, so linear scaling does not mix in another colour at the rim.
            image.rgba[i + 3] = static_cast<uint8_t>(image.rgba[i + 3] * color.a / 255);
        }
        shape = Remember(cache, key, image, true);
    }
    if (shape) shape->lastUsed = frame_;
    return shape;
}

// A disc is a ring as thick as its diameter. The diameter is clamped before the key is built, so
// every larger disc shares the 512 pixel picture: one of 900 pixels uses it and the caller
// stretches it to 900.
SdlRenderer2D::CachedShape* SdlRenderer2D::Disc(int diameter, SDL_Color color) {
    diameter = std::clamp(diameter, 1, kMaxShapeDiameter);
    // The key uses the colour after Baked, the same one painted into the picture, so colours that
    // Baked makes equal share one entry.
    color = Baked(color);
    return Shape(discs_, CacheKey{static_cast<uint64_t>(diameter), Pack(color), 0, 0}, diameter,
                 static_cast<float>(diameter), color);
}

SdlRenderer2D::CachedShape* SdlRenderer2D::Ring(int diameter, int thickness, SDL_Color color) {
    diameter = std::clamp(diameter, 1, kMaxShapeDiameter);
    // Comes after the diameter is clamped, since that is its upper bound.
    thickness = std::clamp(thickness, 1, diameter);
    color = Baked(color);
    return Shape(rings_, CacheKey{static_cast<uint64_t>(diameter), Pack(color), static_cast<uint64_t>(thickness), 0},
                 diameter, static_cast<float>(thickness), color);
}

SdlRenderer2D::CachedShape* SdlRenderer2D::Gradient(int width, int height, SDL_Color from, SDL_Color to,
                                                    bool vertical) {
    // Software: the whole rectangle, copied as it is. Otherwise a one-pixel strip along the gradient,
    // which stretches across it without any filtering.
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    // Sets the size across the gradient to 1 before the key is built, so strips of equal length
    // share a picture however wide the rectangle is.
    if (!software_) (vertical ? width : height) = 1;
    // After clamping to 8192 the height with its shift stays well below bit 20, so width, height
    // and direction cannot overlap.
    const CacheKey key{(static_cast<uint64_t>(width) << 20) | (static_cast<uint64_t>(height) << 1) | (vertical ? 1u : 0u),
                       (Pack(from) << 32) | Pack(to), 0, 0};
    auto it = gradients_.find(key);
    CachedShape* shape = it != gradients_.end() ? &it->second : nullptr;
    if (!shape) {
        PixelImage image(width, height);
        const int length = vertical ? height : width;
        for (int i = 0; i < length; ++i) {
            // Dividing by length - 1 makes the first and last pixel exactly the two colours: over
            // 5 pixels from 0 to 100 the values are 0, 25, 50, 75, 100. A single pixel takes
            // `from` and avoids a division by zero.
            const float t = length > 1 ? static_cast<float>(i) / static_cast<float>(length - 1) : 0.0f;
            const uint8_t c[4] = {static_cast<uint8_t>(std::lround(from.r + (to.r - from.r) * t)),
                                  static_cast<uint8_t>(std::lround(from.g + (to.g - from.g) * t)),
                                  static_cast<uint8_t>(std::lround(from.b + (to.b - from.b) * t)),
                                  static_cast<uint8_t>(std::lround(from.a + (to.a - from.a) * t))};
            const int across = vertical ? width : height;
            for (int k = 0; k < across; ++k) std::copy(c, c + 4, image.At(vertical ? k : i, vertical ? i : k));
        }
        shape = Remember(gradients_, key, image, false);
        if (!shape) return nullptr;
    }
    shape->lastUsed = frame_;
    return shape;
}

// --- shapes -----------------------------------------------------------------------------------

void SdlRenderer2D::FillRect(DrawKey key, RectF rect, Color color) {
    const SDL_FRect r = ToPixels(rect);
    Command& c = Begin(key, nullptr);
    PixelRect(c, r.x, r.y, r.x + r.w, r.y + r.h, ToSdl(color));
}

void SdlRenderer2D::OutlineRect(DrawKey key, RectF rect, Color color, float thickness) {
    const SDL_FRect r = ToPixels(rect);
    // At least one pixel, so thin outlines do not vanish when zoomed out, and at most half the
    // shorter side, so opposite edges cannot overlap. A 100x20 rectangle with thickness 30 gets
    // 10.
    const float t = std::min({std::max(thickness * view_.Scale(), 1.0f), r.w * 0.5f, r.h * 0.5f});
    const SDL_Color col = ToSdl(color);
    Command& c = Begin(key, nullptr);
    PixelRect(c, r.x, r.y, r.x + r.w, r.y + t, col);
    PixelRect(c, r.x, r.y + r.h - t, r.x + r.w, r.y + r.h, col);
    // The side strips start below the top edge and end above the bottom one. If they overlapped at
    // the corners, a translucent colour would be blended twice there.
    PixelRect(c, r.x, r.y + t, r.x + t, r.y + r.h - t, col);
    PixelRect(c, r.x + r.w - t, r.y + t, r.x + r.w, r.y + r.h - t, col);
}

void SdlRenderer2D::RoundCorners(DrawKey key, SDL_FRect r, float d, CachedShape& shape, SDL_Color color) {
    // The four quarters of a disc (or ring) picture of diameter 2d.
    const SDL_Color tint = VertexColor(color);
    // The size d is passed explicitly because the picture may be smaller than 2d once its diameter
    // is capped; each quarter is then scaled up to fit.
    Copy(key, shape, r.x, r.y, tint, {0, 0, 0.5f, 0.5f}, d, d);
    Copy(key, shape, r.x + r.w - d, r.y, tint, {0.5f, 0, 0.5f, 0.5f}, d, d);
    Copy(key, shape, r.x + r.w - d, r.y + r.h - d, tint, {0.5f, 0.5f, 0.5f, 0.5f}, d, d);
    Copy(key, shape, r.x, r.y + r.h - d, tint, {0, 0.5f, 0.5f, 0.5f}, d, d);
}

void SdlRenderer2D::FillRoundRect(DrawKey key, RectF rect, float radius, Color color) {
    SDL_FRect r = ToPixels(rect);
    // The radius in pixels, limited to half the shorter side so that corners do not run into each
    // other: radius 30 on a 100x40 rectangle becomes 20. Below one pixel there is no corner to
    // draw and a plain rectangle is used.
    const float d = std::round(std::min({radius * view_.Scale(), r.w * 0.5f, r.h * 0.5f}));
    const SDL_Color col = ToSdl(color);
    if (d < 1) {
        Command& c = Begin(key, nullptr);
        PixelRect(c, r.x, r.y, r.x + r.w, r.y + r.h, col);
        return;
    }
    // Snap so the corner pictures meet the straight parts without a seam.
    r = SDL_FRect{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
    // A full-height middle and two side strips between the corners cover the shape without
    // overlapping, so translucent colours blend once. Finish `body` before RoundCorners, whose own
    // commands may move it in memory.
    Command& body = Begin(key, nullptr);
    PixelRect(body, r.x + d, r.y, r.x + r.w - d, r.y + r.h, col);
    PixelRect(body, r.x, r.y + d, r.x + d, r.y + r.h - d, col);
    PixelRect(body, r.x + r.w - d, r.y + d, r.x + r.w, r.y + r.h - d, col);
    if (CachedShape* disc = Disc(static_cast<int>(d * 2), col)) RoundCorners(key, r, d, *disc, col);
}

void SdlRenderer2D::OutlineRoundRect(DrawKey key, RectF rect, float radius, Color color, float thickness) {
    SDL_FRect r = ToPixels(rect);
    r = SDL_FRect{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
    const float d = std::round(std::min({radius * view_.Scale(), r.w * 0.5f, r.h * 0.5f}));
    // The ring must fit inside its corner, so d is the upper bound. Raising that bound to 1 keeps
    // the clamp's limits in order when d is 0.
    const float t = std::round(std::clamp(thickness * view_.Scale(), 1.0f, std::max(d, 1.0f)));
    if (d < 1) {
        // Passes on the original rect and thickness, since OutlineRect applies the view itself;
        // the pixel values computed here would be scaled twice.
        OutlineRect(key, rect, color, thickness);
        return;
    }
    const SDL_Color col = ToSdl(color);
    Command& edges = Begin(key, nullptr);
    PixelRect(edges, r.x + d, r.y, r.x + r.w - d, r.y + t, col);
    PixelRect(edges, r.x + d, r.y + r.h - t, r.x + r.w - d, r.y + r.h, col);
    PixelRect(edges, r.x, r.y + d, r.x + t, r.y + r.h - d, col);
    PixelRect(edges, r.x + r.w - t, r.y + d, r.x + r.w, r.y + r.h - d, col);
    if (CachedShape* ring = Ring(static_cast<int>(d * 2), static_cast<int>(t), col)) RoundCorners(key, r, d, *ring, col);
}

void SdlRenderer2D::FillCircle(DrawKey key, Vec2 center, float radius, Color color) {
    const Vec2 p = view_.Apply(center);
    const float r = radius * view_.Scale();
    if (r <= 0) return;
    const SDL_Color col = ToSdl(color);
    // Rounded up to a whole pixel because the diameter is part of the cache key: a radius of 10.2
    // pixels gives 20.4 and so a 21 pixel disc. Circles that differ by less than that reuse one
    // picture.
    const int diameter = static_cast<int>(std::ceil(r * 2));
    CachedShape* disc = Disc(diameter, col);
    if (!disc) return;
    const float size = static_cast<float>(diameter);
    Copy(key, *disc, p.x - size * 0.5f, p.y - size * 0.5f, VertexColor(col), {0, 0, 1, 1}, size, size);
}

void SdlRenderer2D::OutlineCircle(DrawKey key, Vec2 center, float radius, Color color, float thickness) {
    const Vec2 p = view_.Apply(center);
    const float r = radius * view_.Scale();
    if (r <= 0) return;
    const SDL_Color col = ToSdl(color);
    // A whole number of pixels, at least one, since the thickness is also part of the cache key; a
    // continuous value would produce a new picture for nearly every zoom step.
    const int t = std::max(1, static_cast<int>(std::lround(thickness * view_.Scale())));
    const int diameter = static_cast<int>(std::ceil(r * 2));
    CachedShape* ring = Ring(diameter, t, col);
    if (!ring) return;
    const float size = static_cast<float>(diameter);
    Copy(key, *ring, p.x - size * 0.5f, p.y - size * 0.5f, VertexColor(col), {0, 0, 1, 1}, size, size);
}

void SdlRenderer2D::FillPolygon(DrawKey key, std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    std::vector<uint32_t>& triangles = triangles_;
    // Triangulates the points before the view is applied. The indices stay valid because the
    // vertices below are added in the same order as the points; an empty result draws nothing.
    Triangulator::Triangulate(points, triangles);
    if (triangles.empty()) return;
    const SDL_Color col = ToSdl(color);
    Command& c = Begin(key, nullptr);
    // Tells DrawDirect not to read every six indices as a rectangle; these are free triangles.
    c.quads = false;
    for (const Vec2& p : points) Vertex(c, view_.Apply(p), col);
    for (uint32_t i : triangles) indices_.push_back(static_cast<int>(i));
    c.indexCount += static_cast<uint32_t>(triangles.size());
}

void SdlRenderer2D::Line(DrawKey key, Vec2 from, Vec2 to, Color color, float thickness) {
    const Vec2 a = view_.Apply(from), b = view_.Apply(to);
    const Vec2 dir = (b - a).Normalized();
    // Both ends on the same pixel position leave no direction to widen the line in, so nothing is
    // drawn.
    if (dir == Vec2{}) return;
    const float half = std::max(thickness * view_.Scale(), 1.0f) * 0.5f;
    // The normal scaled to half the width; the four corners are the ends shifted by plus and minus
    // n. From (10,20) to (50,20) at 3 pixels, n is (0,1.5) and the rectangle spans x 10 to 50, y
    // 18.5 to 21.5. Sorting its corners lets DrawDirect fill it as a rectangle.
    const Vec2 n{-dir.y * half, dir.x * half};
    Command& c = Begin(key, nullptr);
    if (std::fabs(dir.x) < 1e-4f || std::fabs(dir.y) < 1e-4f) {
        // Upright lines are rectangles.
        PixelRect(c, std::min({a.x + n.x, a.x - n.x, b.x + n.x, b.x - n.x}), std::min({a.y + n.y, a.y - n.y, b.y + n.y, b.y - n.y}),
                  std::max({a.x + n.x, a.x - n.x, b.x + n.x, b.x - n.x}), std::max({a.y + n.y, a.y - n.y, b.y + n.y, b.y - n.y}),
                  ToSdl(color));
        return;
    }
    Quad(c, a + n, b + n, b - n, a - n, ToSdl(color));
}

// Draws each side as a separate line without joining the corners. Two points are never closed, as
// the closing side would go over the same line again.
void SdlRenderer2D::OutlinePolygon(DrawKey key, std::span<const Vec2> points, Color color, float thickness,
                                   bool closed) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) Line(key, points[i], points[i + 1], color, thickness);
    if (closed && points.size() > 2) Line(key, points.back(), points.front(), color, thickness);
}

void SdlRenderer2D::FillGradient(DrawKey key, RectF rect, Color from, Color to, bool vertical) {
    SDL_FRect r = ToPixels(rect);
    // Whole-pixel size and position let the picture be copied pixel for pixel, without filtering;
    // a rectangle that rounds to nothing is skipped.
    r = SDL_FRect{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Color f = ToSdl(from), t = ToSdl(to);
    // `from` lies at the rect's (x, y) edge: in a y-up view that edge is at the bottom of the screen.
    if ((vertical && view_.scaleY < 0) || (!vertical && view_.scaleX < 0)) std::swap(f, t);
    CachedShape* picture = Gradient(static_cast<int>(r.w), static_cast<int>(r.h), f, t, vertical);
    if (!picture) return;
    Command& c = Begin(key, picture->texture, picture->opaque);
    Quad(c, {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, SDL_Color{255, 255, 255, 255});
}

// --- sprites ----------------------------------------------------------------------------------

void SdlRenderer2D::FillSpan(Command& c, const SpriteQuad& q, SDL_Color color, float s0, float s1, float t0,
                             float t1) {
    const auto at = [&](float s, float t) { return view_.Apply(q.origin + q.axisX * s + q.axisY * t); };
    const RectF uv{q.uv.x + s0 * q.uv.w, q.uv.y + t0 * q.uv.h, (s1 - s0) * q.uv.w, (t1 - t0) * q.uv.h};
    Quad(c, at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1), color, uv);
}

// Builds a fan of triangles from the middle of the sprite to points on its edge, worked out in a
// unit square and then placed through the sprite's axes. DrawSprite calls it only for amounts
// above 0 and below 1.
void SdlRenderer2D::FillRadial(Command& c, const SpriteQuad& q, SDL_Color color) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float amount = std::clamp(q.fill.amount, 0.0f, 1.0f);
    // Angles in picture space (y down), so increasing angles turn clockwise on screen.
    static constexpr float kStart[] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStart[std::clamp(q.fill.origin, 0, 3)];
    const float sweep = amount * 2 * kPi * (q.fill.clockwise ? 1.0f : -1.0f);
    // Follows the ray from the centre until its larger component reaches 0.5, the side of the unit
    // square. Angle 0 gives (1, 0.5); at 45 degrees both components are 0.707, t is 0.707 and the
    // point is the corner (1, 1).
    const auto edgePoint = [](float angle) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        const float t = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
        return Vec2{0.5f + cs * t, 0.5f + sn * t};
    };
    std::vector<Vec2> outline{edgePoint(start)};
    // The square's corners lie at odd multiples of 45 degrees; add those the sweep passes.
    const float step = kPi / 2, first = kPi / 4;
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // Starts at the first corner at or after lo. Half a clockwise turn from the top covers -90 to
    // 90 degrees: k starts at -1 and yields -45 and 45, the two right-hand corners. Without them
    // the triangles would cut across the square's corners.
    for (float k = std::ceil((lo - first) / step); first + k * step < hi; k += 1) {
        const float angle = first + k * step;
        if (angle > lo) corners.push_back(angle);
    }
    // Corners were collected by rising angle, but a counter-clockwise sweep goes through falling
    // ones; the outline must follow the sweep for neighbouring points to form triangles.
    if (!q.fill.clockwise) std::reverse(corners.begin(), corners.end());
    for (float angle : corners) outline.push_back(edgePoint(angle));
    outline.push_back(edgePoint(start + sweep));

    c.quads = false;
    const auto place = [&](Vec2 st) { return view_.Apply(q.origin + q.axisX * st.x + q.axisY * st.y); };
    const auto tex = [&](Vec2 st) { return Vec2{q.uv.x + st.x * q.uv.w, q.uv.y + st.y * q.uv.h}; };
    const int base = static_cast<int>(c.vertexCount);
    Vertex(c, place({0.5f, 0.5f}), color, tex({0.5f, 0.5f}));
    for (const Vec2& st : outline) Vertex(c, place(st), color, tex(st));
    // The centre is vertex `base` and the outline follows it, so n outline points give n - 1
    // triangles, each sharing an edge with the next.
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) {
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 2 + i});
        c.indexCount += 3;
    }
}

// Draws the sprite from a cached copy already turned, scaled, filled and tinted. True means the
// sprite is dealt with, even if there was nothing to show; false asks DrawSprite to use triangles.
// The texture id must be valid, as it is not checked here.
bool SdlRenderer2D::DrawBaked(DrawKey key, TextureId id, const SpriteQuad& q) {
    const TextureSlot& slot = textures_[id - 1];
    const Vec2 p0 = view_.Apply(q.origin);
    const Vec2 ax = view_.Apply(q.origin + q.axisX) - p0;
    const Vec2 ay = view_.Apply(q.origin + q.axisY) - p0;
    const float lenX = ax.Length(), lenY = ay.Length();
    if (lenX < 0.25f || lenY < 0.25f) return true;  // nothing to see
    // The dot product over both lengths is the cosine of the angle between the edges, so more than
    // about 0.6 degrees away from a right angle counts as sheared. The rebuilt edges below are
    // exactly perpendicular and could not show it.
    if (std::fabs(Vec2::Dot(ax, ay)) > 0.01f * lenX * lenY) return false;  // sheared: triangles
    if (lenX > 4096 || lenY > 4096) return false;  // zoomed far in: not worth a copy this large

    // The placement is quantised so that a sprite that stays the same size and way round (however
    // it moves) reuses its copy: a mirror flag, a turn in 256ths of a circle and the edge lengths in
    // quarter pixels. On a y-down screen an unmirrored picture's y edge runs clockwise of its x edge.
    const bool mirror = Cross(ax, ay) < 0;
    // Undoing the mirror leaves a pure rotation, so one angle describes the placement and the flip
    // is kept as a separate bit.
    const Vec2 upright = mirror ? ax * -1.0f : ax;
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    // The mask wraps the angle into 0 to 255: a quarter turn is 64, minus a quarter turn is -64
    // and becomes 192, and a full 256 becomes 0.
    const int turn = static_cast<int>(std::lround(std::atan2(upright.y, upright.x) / kTwoPi * 256.0f)) & 255;
    // An edge of 100.1 pixels gives 400 quarters and is drawn as 100.0, so tiny changes in size
    // keep the same copy.
    const int quarterX = static_cast<int>(std::lround(lenX * 4)), quarterY = static_cast<int>(std::lround(lenY * 4));
    const float lx = static_cast<float>(quarterX) / 4, ly = static_cast<float>(quarterY) / 4;
    Vec2 dir;
    if (turn % 64 == 0) {  // quarter turns exactly, without rounding noise in the edges
        static constexpr float kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
        dir = Vec2{kCos[turn / 64], kSin[turn / 64]};
    } else {
        const float angle = static_cast<float>(turn) / 256.0f * kTwoPi;
        dir = Vec2{std::cos(angle), std::sin(angle)};
    }
    // Rebuilds both edges from the rounded turn and lengths, not from the exact ones, so that
    // every sprite with this key would bake the same picture. The y edge is the direction turned a
    // quarter clockwise, and the mirror is put back on the x edge.
    const Vec2 bx = dir * (mirror ? -lx : lx), by = Vec2{-dir.y, dir.x} * ly;

    // The part of the texture to read, in texels. At least one texel each way, so a very thin uv
    // range still has something to sample.
    const PictureTransform::Area area{
        static_cast<int>(std::lround(q.uv.x * static_cast<float>(slot.width))),
        static_cast<int>(std::lround(q.uv.y * static_cast<float>(slot.height))),
        std::max(1, static_cast<int>(std::lround(q.uv.w * static_cast<float>(slot.width)))),
        std::max(1, static_cast<int>(std::lround(q.uv.h * static_cast<float>(slot.height))))};
    const SDL_Color tint = ToSdl(q.tint);
    // The tint's colour is baked in; its alpha is applied when copying, so fades reuse the copy.
    const CacheKey key3{(uint64_t{id} << 32) | slot.version,
                        (uint64_t(area.x & 0xFFFF) << 48) | (uint64_t(area.y & 0xFFFF) << 32) |
                            (uint64_t(area.w & 0xFFFF) << 16) | uint64_t(area.h & 0xFFFF),
                        (uint64_t(quarterX & 0xFFFF) << 48) | (uint64_t(quarterY & 0x7FFF) << 33) |
                            (mirror ? (1ull << 32) : 0) | (uint64_t(turn) << 24) | (Pack(tint) >> 8),
                        FillKey(q.fill)};
    auto it = baked_.find(key3);
    CachedShape* shape = it != baked_.end() ? &it->second : nullptr;
    if (!shape) {
        ImageFill fill = q.fill;
        // Takes the rounded amount back out of the key, so the picture depends on nothing the key
        // leaves out: 0.3333 is stored as 1365 and baked as about 0.33325.
        fill.amount = static_cast<float>(FillKey(q.fill) & 0xFFFF) / 4096.0f;  // as keyed
        PictureTransform::Baked baked =
            PictureTransform::Bake(slot.pixels, area, bx, by, Color{q.tint.r, q.tint.g, q.tint.b, 1}, fill);
        if (baked.image.Empty()) return true;
        shape = Remember(baked_, key3, baked.image, false);
        if (!shape) return false;
        shape->offsetX = baked.offsetX;
        shape->offsetY = baked.offsetY;
    }
    shape->lastUsed = frame_;
    // The offsets lead from the sprite's origin to the corner of the baked picture. The origin is
    // rounded by itself, so a moving sprite steps by whole pixels and keeps the same copy. White
    // with the tint's alpha leaves the baked colour unchanged.
    Copy(key, *shape, std::round(p0.x) + static_cast<float>(shape->offsetX),
         std::round(p0.y) + static_cast<float>(shape->offsetY), SDL_Color{255, 255, 255, tint.a});
    return true;
}

// Texture 0 draws a plain coloured shape; an id that is out of range or destroyed draws nothing.
// On the software path a baked copy is tried first, and when DrawBaked declines, the sprite
// continues to the general code below.
void SdlRenderer2D::DrawSprite(DrawKey key, TextureId texture, const SpriteQuad& q) {
    SDL_Texture* tex = nullptr;
    bool opaque = true;
    if (texture != 0) {
        if (texture > textures_.size() || !textures_[texture - 1].texture) return;
        tex = textures_[texture - 1].texture;
        opaque = textures_[texture - 1].opaque;
    }
    const SDL_Color color = ToSdl(q.tint);
    if (color.a == 0) return;
    const float amount = std::clamp(q.fill.amount, 0.0f, 1.0f);
    if (q.fill.method != FillKind::None && amount <= 0) return;
    const bool whole = q.fill.method == FillKind::None || amount >= 1;

    if (software_) {
        // Upright, texel for pixel and untinted already copies fast, and so do upright fills cut
        // straight; anything else is baked.
        const bool radial = !whole && q.fill.method == FillKind::Radial360;
        if (tex) {
            const TextureSlot& slot = textures_[texture - 1];
            const Vec2 ax = view_.Apply(q.origin + q.axisX) - view_.Apply(q.origin);
            const Vec2 ay = view_.Apply(q.origin + q.axisY) - view_.Apply(q.origin);
            // The sprite's edges must equal its uv area in texels, such as a whole 64x32 picture
            // shown at 64x32 pixels. A mirrored sprite fails because its edge is -64, and so it is
            // baked.
            const bool exact = std::fabs(ax.y) < 1e-3f && std::fabs(ay.x) < 1e-3f &&
                               std::fabs(ax.x - q.uv.w * static_cast<float>(slot.width)) < 0.01f &&
                               std::fabs(ay.y - q.uv.h * static_cast<float>(slot.height)) < 0.01f && White(color);
            if ((!exact || radial) && DrawBaked(key, texture, q)) return;
        } else if (radial) {
            // Made on first use and kept for later calls, so untextured radial fills can go
            // through the same baking as pictures. It stays 0 if creation fails, and the next such
            // fill tries again.
            if (white_ == 0) {
                // Big enough that its smoothed edge is under a pixel wide at any size it is drawn.
                PixelImage solid(256, 256);
                std::fill(solid.rgba.begin(), solid.rgba.end(), uint8_t{255});
                white_ = CreateTexture(solid);
            }
            SpriteQuad solid = q;
            // An untextured sprite's uv carries no meaning, so the whole white picture is used.
            solid.uv = RectF{0, 0, 1, 1};
            if (white_ != 0 && DrawBaked(key, white_, solid)) return;
        }
    }
    Command& c = Begin(key, tex, opaque);
    switch (q.fill.method) {
        case FillKind::None: FillSpan(c, q, color, 0, 1, 0, 1); break;
        case FillKind::Horizontal:
            // Origin 1 fills from the picture's right edge, anything else from the left: an amount
            // of 0.25 shows 0.75 to 1 or 0 to 0.25.
            if (q.fill.origin == 1)
                FillSpan(c, q, color, 1 - amount, 1, 0, 1);
            else
                FillSpan(c, q, color, 0, amount, 0, 1);
            break;
        case FillKind::Vertical:
            // t runs downwards in the picture, so origin 1 keeps the top part and any other value
            // keeps the bottom part, rising as the amount grows.
            if (q.fill.origin == 1)
                FillSpan(c, q, color, 0, 1, 0, amount);
            else
                FillSpan(c, q, color, 0, 1, 1 - amount, 1);
            break;
        case FillKind::Radial360:
            // A full turn is the plain quad, which DrawDirect may be able to copy, while a fan
            // would always be drawn as triangles.
            if (amount >= 1)
                FillSpan(c, q, color, 0, 1, 0, 1);
            else
                FillRadial(c, q, color);
            break;
    }
}

// --- text -------------------------------------------------------------------------------------

void SdlRenderer2D::DrawText(DrawKey key, const TextBlock& block) {
    if (!painter_ || block.runs.empty()) return;
    TextBlock& pixels = pixelBlock_;
    pixels = block;  // into last call's storage
    const SDL_FRect box = ToPixels(block.box);
    pixels.box = RectF{box.x, box.y, box.w, box.h};
    const float scale = view_.Scale();
    pixels.fontSize = block.fontSize * scale;
    pixels.minFontSize = block.minFontSize * scale;
    pixels.outline = block.outline * scale;
    glyphQuads_.clear();
    painter_->Layout(pixels, glyphQuads_);
    Command* c = nullptr;
    for (const TextPainter::GlyphQuad& g : glyphQuads_) {
        // A command has one texture, so a new one starts whenever the glyph page changes. All
        // share the key, and their sequence numbers keep the glyphs in layout order.
        if (!c || c->texture != g.page) c = &Begin(key, g.page);
        const float inv = 1.0f / GlyphCache::kPageSize;
        const RectF uv{g.source.x * inv, g.source.y * inv, g.source.w * inv, g.source.h * inv};
        const SDL_FRect& t = g.target;
        // Whole-pixel corners let the software renderer copy glyphs instead of resampling them.
        const float x0 = std::round(t.x), y0 = std::round(t.y);
        Quad(*c, {x0, y0}, {x0 + t.w, y0}, {x0 + t.w, y0 + t.h}, {x0, y0 + t.h}, g.color, uv);
    }
}

Vec2 SdlRenderer2D::MeasureText(const TextBlock& block) {
    if (!painter_) return {};
    const float scale = view_.Scale();
    // The result is divided by the scale, so a view without a positive one has no meaningful size
    // to return. Measuring in pixels and dividing back uses the same font size as DrawText does.
    if (scale <= 0) return {};
    TextBlock pixels = block;
    const SDL_FRect box = ToPixels(block.box);
    pixels.box = RectF{box.x, box.y, box.w, box.h};
    pixels.fontSize = block.fontSize * scale;
    pixels.minFontSize = block.minFontSize * scale;
    const Vec2 size = painter_->Measure(pixels);
    return {size.x / scale, size.y / scale};
}

// --- flush ------------------------------------------------------------------------------------

void SdlRenderer2D::DrawBatched(size_t first, size_t end) {
    const Command& head = commands_[order_[first]];
    batchVertices_.clear();
    batchIndices_.clear();
    for (size_t j = first; j < end; ++j) {
        const Command& c = commands_[order_[j]];
        const int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + c.firstVertex,
                              vertices_.begin() + c.firstVertex + c.vertexCount);
        // Indices count from each command's first vertex and are shifted to the batch: after a
        // command with 4 vertices, index 0 of the next becomes 4.
        for (uint32_t k = 0; k < c.indexCount; ++k) batchIndices_.push_back(base + indices_[c.firstIndex + k]);
    }
    if (batchIndices_.empty()) return;
    const SDL_BlendMode mode = head.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (head.texture)
        SDL_SetTextureBlendMode(head.texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, head.texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++stats_.batches;
}

// Draws the collected fills, which share one colour and blend mode. They are still waiting to be
// drawn, so this has to run before a copy, a triangle draw or a clip change; otherwise they would
// appear on top of later commands or under the wrong clip.
void SdlRenderer2D::FlushFills() {
    if (fills_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, fillOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, fillColor_.r, fillColor_.g, fillColor_.b, fillColor_.a);
    SDL_RenderFillRectsF(renderer_, fills_.data(), static_cast<int>(fills_.size()));
    fills_.clear();
}

void SdlRenderer2D::DrawDirect(const Command& c) {
    // The software renderer fills and copies upright rectangles directly, and fast; SDL would send
    // the same quads as triangles through its per-pixel rasteriser.
    int texW = 0, texH = 0;
    if (c.texture) SDL_QueryTexture(c.texture, nullptr, nullptr, &texW, &texH);
    const SDL_BlendMode mode = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (c.texture) SDL_SetTextureBlendMode(c.texture, mode);
    size_t rest = 0;  // first index not yet drawn
    batchVertices_.clear();
    batchIndices_.clear();
    const SDL_Vertex* v = vertices_.data() + c.firstVertex;
    const int* idx = indices_.data() + c.firstIndex;
    for (size_t q = 0; c.quads && q + 6 <= c.indexCount; q += 6) {
        const int b = idx[q];
        const SDL_Vertex &v0 = v[b], &v1 = v[b + 1], &v2 = v[b + 2], &v3 = v[b + 3];
        // The corners are compared exactly, which works because upright shapes write the same
        // values into both. The strict comparisons turn away flipped and empty quads, which then
        // go out as triangles.
        const bool upright = v0.position.y == v1.position.y && v1.position.x == v2.position.x &&
                             v2.position.y == v3.position.y && v3.position.x == v0.position.x &&
                             v0.position.x < v1.position.x && v0.position.y < v3.position.y;
        const bool sameColour = std::memcmp(&v0.color, &v1.color, sizeof(SDL_Color)) == 0 &&
                                std::memcmp(&v0.color, &v2.color, sizeof(SDL_Color)) == 0 &&
                                std::memcmp(&v0.color, &v3.color, sizeof(SDL_Color)) == 0;
        const bool straightUv = v0.tex_coord.x < v1.tex_coord.x && v0.tex_coord.y < v3.tex_coord.y &&
                                v0.tex_coord.y == v1.tex_coord.y && v0.tex_coord.x == v3.tex_coord.x;
        if (!upright || !sameColour || (c.texture && !straightUv)) {
            // These triangles are drawn after the loop, and so on top of the rectangles of the
            // same command.
            for (int k = 0; k < 6; ++k) batchIndices_.push_back(idx[q + k]);
            continue;
        }
        const SDL_FRect target{v0.position.x, v0.position.y, v1.position.x - v0.position.x, v3.position.y - v0.position.y};
        const SDL_Color& col = v0.color;
        if (!c.texture) {
            // Fills of one colour in a row go to SDL together: per call it costs more than per pixel.
            if (!fills_.empty() && (std::memcmp(&fillColor_, &col, sizeof col) != 0 || fillOpaque_ != c.opaque))
                FlushFills();
            fillColor_ = col;
            fillOpaque_ = c.opaque;
            fills_.push_back(target);
        } else {
            // Fills from earlier commands lie beneath this picture and have to be drawn first.
            FlushFills();
            // Turns uv back into whole texels. Rounding removes the float error that division by
            // the texture size left: 0.25 of 800 is meant to be 200, and truncation could give
            // 199.
            const SDL_Rect source{static_cast<int>(std::lround(v0.tex_coord.x * static_cast<float>(texW))),
                                  static_cast<int>(std::lround(v0.tex_coord.y * static_cast<float>(texH))),
                                  static_cast<int>(std::lround((v1.tex_coord.x - v0.tex_coord.x) * static_cast<float>(texW))),
                                  static_cast<int>(std::lround((v3.tex_coord.y - v0.tex_coord.y) * static_cast<float>(texH)))};
            const bool tinted = !White(col);
            // The modulation stays with the texture, so it is set back to white afterwards for the
            // next copy from the same picture.
            if (tinted) {
                SDL_SetTextureColorMod(c.texture, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(c.texture, col.a);
            }
            SDL_RenderCopyF(renderer_, c.texture, &source, &target);
            if (tinted) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
        }
        ++stats_.copies;
    }
    // Complete quads have been handled in the loop. Commands made of free triangles skip it, so
    // their rest starts at 0 and all of their indices are drawn as triangles.
    rest = c.quads ? c.indexCount - c.indexCount % 6 : 0;
    for (size_t k = rest; k < c.indexCount; ++k) batchIndices_.push_back(idx[k]);
    if (batchIndices_.empty()) return;
    FlushFills();
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, c.texture, v, static_cast<int>(c.vertexCount), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++stats_.batches;
}

void SdlRenderer2D::EndFrame() {
    // The queue must be drawn before softwareFrame_->End, which closes the frame.
    Flush();
    if (softwareFrame_) softwareFrame_->End();
}

void SdlRenderer2D::Flush() {
    stats_ = Stats{commands_.size(), vertices_.size(), 0, 0};
    if (commands_.empty()) return;
    // Comes before any drawing, because queued text commands take their glyphs from the cache's
    // pages.
    if (glyphs_) glyphs_->Upload();

    // Sorts indices rather than the commands, which leaves the commands and their ranges in the
    // shared lists where they are.
    order_.resize(commands_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Lower layers are drawn first, then lower orders, then greater depths, so a smaller depth
    // ends up on top. The sequence number settles ties, which keeps equal keys in call order even
    // though std::sort is not stable.
    const auto before = [this](uint32_t a, uint32_t b) {
        const Command& x = commands_[a];
        const Command& y = commands_[b];
        if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
        if (x.key.order != y.key.order) return x.key.order < y.key.order;
        if (x.key.depth != y.key.depth) return x.key.depth > y.key.depth;
        return x.seq < y.seq;
    };
    // The painter submits a frame in draw order, so the queue is usually sorted already.
    if (!std::is_sorted(order_.begin(), order_.end(), before)) std::sort(order_.begin(), order_.end(), before);

    size_t i = 0;
    while (i < order_.size()) {
        const Command& head = commands_[order_[i]];
        if (head.clip != activeClip_) {
            // Waiting fills were queued under the old clip and must be drawn before it changes.
            FlushFills();
            activeClip_ = head.clip;
            SDL_RenderSetClipRect(renderer_, activeClip_ == 0 ? nullptr : &clips_[static_cast<size_t>(activeClip_)]);
        }
        if (software_) {
            DrawDirect(head);
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Extends the run only over direct neighbours in sorted order, so batching never changes
        // what covers what. Opacity has to agree too, as one draw call has one blend mode.
        while (j < order_.size()) {
            const Command& c = commands_[order_[j]];
            if (c.texture != head.texture || c.clip != head.clip || c.opaque != head.opaque) break;
            ++j;
        }
        DrawBatched(i, j);
        i = j;
    }
    FlushFills();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clip was just removed from the renderer, so the next Flush must set it again. The clip
    // list and clip_ are kept, and commands queued after a target switch in the same frame still
    // find their rectangle.
    activeClip_ = -1;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace qm
