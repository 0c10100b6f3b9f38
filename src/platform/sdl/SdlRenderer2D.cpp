#include "platform/sdl/SdlRenderer2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ShapePainter.h"
#include "platform/sdl/Triangulator.h"

namespace qm {
namespace {
constexpr size_t kShapeCacheLimit = 96;
constexpr int kMaxShapeDiameter = 512;  // larger circles scale this picture up

SDL_Color ToSdl(Color c) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer, FontLibrary* fonts) : renderer_(renderer), fonts_(fonts) {
    if (fonts_) {
        glyphs_ = std::make_unique<GlyphCache>(renderer_, *fonts_);
        painter_ = std::make_unique<TextPainter>(*fonts_, *glyphs_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
}

SdlRenderer2D::~SdlRenderer2D() {
    painter_.reset();
    glyphs_.reset();
    for (TextureSlot& slot : textures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (auto* cache : {&discs_, &rings_})
        for (auto& [key, shape] : *cache) SDL_DestroyTexture(shape.texture);
}

void SdlRenderer2D::BeginFrame(Color background) {
    ++frame_;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(target, nullptr, nullptr, &outputWidth_, &outputHeight_);
    else
        SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    // Caches are trimmed only here: queued commands point at their textures until Flush.
    if (glyphs_) glyphs_->TrimIfFull();
    TrimShapes(discs_);
    TrimShapes(rings_);
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.resize(1);
    clip_ = 0;
    seq_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer2D::SetClip(std::optional<SDL_Rect> pixels) {
    if (!pixels) {
        clip_ = 0;
        return;
    }
    clips_.push_back(*pixels);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

SdlRenderer2D::Command& SdlRenderer2D::Begin(DrawKey key, SDL_Texture* texture) {
    Command& c = commands_.emplace_back();
    c.key = key;
    c.seq = seq_++;
    c.texture = texture;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.clip = clip_;
    return c;
}

void SdlRenderer2D::Vertex(Command& c, Vec2 pixel, SDL_Color color, Vec2 uv) {
    vertices_.push_back(SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, color, SDL_FPoint{uv.x, uv.y}});
    ++c.vertexCount;
}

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

void SdlRenderer2D::PixelRect(Command& c, float x0, float y0, float x1, float y1, SDL_Color color) {
    if (x1 <= x0 || y1 <= y0) return;
    Quad(c, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

SDL_FRect SdlRenderer2D::ToPixels(RectF rect) const {
    const Vec2 a = view_.Apply({rect.x, rect.y});
    const Vec2 b = view_.Apply({rect.x + rect.w, rect.y + rect.h});
    return SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// --- textures ---------------------------------------------------------------------------------

SDL_Texture* SdlRenderer2D::Upload(const PixelImage& image, bool smooth) {
    if (image.Empty()) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        LogError("renderer: cannot make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

TextureId SdlRenderer2D::CreateTexture(const PixelImage& image, bool smooth) {
    SDL_Texture* texture = Upload(image, smooth);
    if (!texture) return 0;
    TextureSlot slot{texture, image.width, image.height};
    if (!freeTextures_.empty()) {
        const TextureId id = freeTextures_.back();
        freeTextures_.pop_back();
        textures_[id - 1] = slot;
        return id;
    }
    textures_.push_back(slot);
    return static_cast<TextureId>(textures_.size());
}

bool SdlRenderer2D::UpdateTexture(TextureId id, const PixelImage& image) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].texture) return false;
    TextureSlot& slot = textures_[id - 1];
    if (slot.width != image.width || slot.height != image.height) {
        SDL_Texture* replacement = Upload(image, true);
        if (!replacement) return false;
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(slot.texture, &mode);
        SDL_SetTextureScaleMode(replacement, mode);
        SDL_DestroyTexture(slot.texture);
        slot = TextureSlot{replacement, image.width, image.height};
        return true;
    }
    return SDL_UpdateTexture(slot.texture, nullptr, image.rgba.data(), image.width * 4) == 0;
}

void SdlRenderer2D::DestroyTexture(TextureId id) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1].texture) return;
    // A command queued this frame may still point at it: drawing what is queued first keeps it safe.
    if (!commands_.empty()) Flush();
    SDL_DestroyTexture(textures_[id - 1].texture);
    textures_[id - 1] = TextureSlot{};
    freeTextures_.push_back(id);
}

Vec2 SdlRenderer2D::TextureSize(TextureId id) const {
    if (id == 0 || id > textures_.size()) return {};
    return {static_cast<float>(textures_[id - 1].width), static_cast<float>(textures_[id - 1].height)};
}

void SdlRenderer2D::TrimShapes(std::map<uint64_t, CachedShape>& cache) {
    if (cache.size() <= kShapeCacheLimit) return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.lastUsed + 1 < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer2D::Shape(std::map<uint64_t, CachedShape>& cache, uint64_t key, int diameter,
                                  float thickness) {
    auto it = cache.find(key);
    if (it == cache.end()) {
        SDL_Texture* texture = Upload(ShapePainter::Ring(diameter, thickness), true);
        if (!texture) return nullptr;
        it = cache.emplace(key, CachedShape{texture, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* SdlRenderer2D::Disc(int diameter) {
    diameter = std::clamp(diameter, 1, kMaxShapeDiameter);
    return Shape(discs_, static_cast<uint64_t>(diameter), diameter, static_cast<float>(diameter));
}

SDL_Texture* SdlRenderer2D::Ring(int diameter, int thickness) {
    diameter = std::clamp(diameter, 1, kMaxShapeDiameter);
    thickness = std::clamp(thickness, 1, diameter);
    const uint64_t key = (static_cast<uint64_t>(diameter) << 32) | static_cast<uint64_t>(thickness);
    return Shape(rings_, key, diameter, static_cast<float>(thickness));
}

// --- shapes -----------------------------------------------------------------------------------

void SdlRenderer2D::FillRect(DrawKey key, RectF rect, Color color) {
    const SDL_FRect r = ToPixels(rect);
    Command& c = Begin(key, nullptr);
    PixelRect(c, r.x, r.y, r.x + r.w, r.y + r.h, ToSdl(color));
}

void SdlRenderer2D::OutlineRect(DrawKey key, RectF rect, Color color, float thickness) {
    const SDL_FRect r = ToPixels(rect);
    const float t = std::min({std::max(thickness * view_.Scale(), 1.0f), r.w * 0.5f, r.h * 0.5f});
    const SDL_Color col = ToSdl(color);
    Command& c = Begin(key, nullptr);
    PixelRect(c, r.x, r.y, r.x + r.w, r.y + t, col);
    PixelRect(c, r.x, r.y + r.h - t, r.x + r.w, r.y + r.h, col);
    PixelRect(c, r.x, r.y + t, r.x + t, r.y + r.h - t, col);
    PixelRect(c, r.x + r.w - t, r.y + t, r.x + r.w, r.y + r.h - t, col);
}

void SdlRenderer2D::RoundCorners(Command& c, SDL_FRect r, float radius, SDL_Color color) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, d = radius;
    Quad(c, {x0, y0}, {x0 + d, y0}, {x0 + d, y0 + d}, {x0, y0 + d}, color, {0, 0, 0.5f, 0.5f});
    Quad(c, {x1 - d, y0}, {x1, y0}, {x1, y0 + d}, {x1 - d, y0 + d}, color, {0.5f, 0, 0.5f, 0.5f});
    Quad(c, {x1 - d, y1 - d}, {x1, y1 - d}, {x1, y1}, {x1 - d, y1}, color, {0.5f, 0.5f, 0.5f, 0.5f});
    Quad(c, {x0, y1 - d}, {x0 + d, y1 - d}, {x0 + d, y1}, {x0, y1}, color, {0, 0.5f, 0.5f, 0.5f});
}

void SdlRenderer2D::FillRoundRect(DrawKey key, RectF rect, float radius, Color color) {
    SDL_FRect r = ToPixels(rect);
    const float d = std::round(std::min({radius * view_.Scale(), r.w * 0.5f, r.h * 0.5f}));
    const SDL_Color col = ToSdl(color);
    if (d < 1) {
        Command& c = Begin(key, nullptr);
        PixelRect(c, r.x, r.y, r.x + r.w, r.y + r.h, col);
        return;
    }
    // Snap so the corner pictures meet the straight parts without a seam.
    r = SDL_FRect{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
    Command& body = Begin(key, nullptr);
    PixelRect(body, r.x + d, r.y, r.x + r.w - d, r.y + r.h, col);
    PixelRect(body, r.x, r.y + d, r.x + d, r.y + r.h - d, col);
    PixelRect(body, r.x + r.w - d, r.y + d, r.x + r.w, r.y + r.h - d, col);
    if (SDL_Texture* disc = Disc(static_cast<int>(d * 2))) {
        Command& corners = Begin(key, disc);
        RoundCorners(corners, r, d, col);
    }
}

void SdlRenderer2D::OutlineRoundRect(DrawKey key, RectF rect, float radius, Color color, float thickness) {
    SDL_FRect r = ToPixels(rect);
    r = SDL_FRect{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
    const float d = std::round(std::min({radius * view_.Scale(), r.w * 0.5f, r.h * 0.5f}));
    const float t = std::round(std::clamp(thickness * view_.Scale(), 1.0f, std::max(d, 1.0f)));
    if (d < 1) {
        OutlineRect(key, rect, color, thickness);
        return;
    }
    const SDL_Color col = ToSdl(color);
    Command& edges = Begin(key, nullptr);
    PixelRect(edges, r.x + d, r.y, r.x + r.w - d, r.y + t, col);
    PixelRect(edges, r.x + d, r.y + r.h - t, r.x + r.w - d, r.y + r.h, col);
    PixelRect(edges, r.x, r.y + d, r.x + t, r.y + r.h - d, col);
    PixelRect(edges, r.x + r.w - t, r.y + d, r.x + r.w, r.y + r.h - d, col);
    if (SDL_Texture* ring = Ring(static_cast<int>(d * 2), static_cast<int>(t))) {
        Command& corners = Begin(key, ring);
        RoundCorners(corners, r, d, col);
    }
}

void SdlRenderer2D::FillCircle(DrawKey key, Vec2 center, float radius, Color color) {
    const Vec2 p = view_.Apply(center);
    const float r = radius * view_.Scale();
    if (r <= 0) return;
    SDL_Texture* disc = Disc(static_cast<int>(std::ceil(r * 2)));
    if (!disc) return;
    Command& c = Begin(key, disc);
    Quad(c, {p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}, ToSdl(color));
}

void SdlRenderer2D::OutlineCircle(DrawKey key, Vec2 center, float radius, Color color, float thickness) {
    const Vec2 p = view_.Apply(center);
    const float r = radius * view_.Scale();
    if (r <= 0) return;
    const int t = std::max(1, static_cast<int>(std::lround(thickness * view_.Scale())));
    SDL_Texture* ring = Ring(static_cast<int>(std::ceil(r * 2)), t);
    if (!ring) return;
    Command& c = Begin(key, ring);
    Quad(c, {p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}, ToSdl(color));
}

void SdlRenderer2D::FillPolygon(DrawKey key, std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    const std::vector<uint32_t> triangles = Triangulator::Triangulate(points);
    if (triangles.empty()) return;
    const SDL_Color col = ToSdl(color);
    Command& c = Begin(key, nullptr);
    for (const Vec2& p : points) Vertex(c, view_.Apply(p), col);
    for (uint32_t i : triangles) indices_.push_back(static_cast<int>(i));
    c.indexCount += static_cast<uint32_t>(triangles.size());
}

void SdlRenderer2D::Line(DrawKey key, Vec2 from, Vec2 to, Color color, float thickness) {
    const Vec2 a = view_.Apply(from), b = view_.Apply(to);
    const Vec2 dir = (b - a).Normalized();
    if (dir == Vec2{}) return;
    const float half = std::max(thickness * view_.Scale(), 1.0f) * 0.5f;
    const Vec2 n{-dir.y * half, dir.x * half};
    Command& c = Begin(key, nullptr);
    Quad(c, a + n, b + n, b - n, a - n, ToSdl(color));
}

void SdlRenderer2D::OutlinePolygon(DrawKey key, std::span<const Vec2> points, Color color, float thickness,
                                   bool closed) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) Line(key, points[i], points[i + 1], color, thickness);
    if (closed && points.size() > 2) Line(key, points.back(), points.front(), color, thickness);
}

void SdlRenderer2D::FillGradient(DrawKey key, RectF rect, Color from, Color to, bool vertical) {
    const Vec2 a = view_.Apply({rect.x, rect.y});
    const Vec2 b = view_.Apply({rect.x + rect.w, rect.y});
    const Vec2 cc = view_.Apply({rect.x + rect.w, rect.y + rect.h});
    const Vec2 d = view_.Apply({rect.x, rect.y + rect.h});
    const SDL_Color f = ToSdl(from), t = ToSdl(to);
    Command& c = Begin(key, nullptr);
    const int base = static_cast<int>(c.vertexCount);
    Vertex(c, a, f);
    Vertex(c, b, vertical ? f : t);
    Vertex(c, cc, t);
    Vertex(c, d, vertical ? t : f);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    c.indexCount += 6;
}

// --- sprites ----------------------------------------------------------------------------------

void SdlRenderer2D::FillSpan(Command& c, const SpriteQuad& q, SDL_Color color, float s0, float s1, float t0,
                             float t1) {
    const auto at = [&](float s, float t) { return view_.Apply(q.origin + q.axisX * s + q.axisY * t); };
    const RectF uv{q.uv.x + s0 * q.uv.w, q.uv.y + t0 * q.uv.h, (s1 - s0) * q.uv.w, (t1 - t0) * q.uv.h};
    Quad(c, at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1), color, uv);
}

void SdlRenderer2D::FillRadial(Command& c, const SpriteQuad& q, SDL_Color color) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float amount = std::clamp(q.fill.amount, 0.0f, 1.0f);
    // Angles in picture space (y down), so increasing angles turn clockwise on screen.
    static constexpr float kStart[] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStart[std::clamp(q.fill.origin, 0, 3)];
    const float sweep = amount * 2 * kPi * (q.fill.clockwise ? 1.0f : -1.0f);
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
    for (float k = std::ceil((lo - first) / step); first + k * step < hi; k += 1) {
        const float angle = first + k * step;
        if (angle > lo) corners.push_back(angle);
    }
    if (!q.fill.clockwise) std::reverse(corners.begin(), corners.end());
    for (float angle : corners) outline.push_back(edgePoint(angle));
    outline.push_back(edgePoint(start + sweep));

    const auto place = [&](Vec2 st) { return view_.Apply(q.origin + q.axisX * st.x + q.axisY * st.y); };
    const auto tex = [&](Vec2 st) { return Vec2{q.uv.x + st.x * q.uv.w, q.uv.y + st.y * q.uv.h}; };
    const int base = static_cast<int>(c.vertexCount);
    Vertex(c, place({0.5f, 0.5f}), color, tex({0.5f, 0.5f}));
    for (const Vec2& st : outline) Vertex(c, place(st), color, tex(st));
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) {
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 2 + i});
        c.indexCount += 3;
    }
}

void SdlRenderer2D::DrawSprite(DrawKey key, TextureId texture, const SpriteQuad& q) {
    SDL_Texture* tex = nullptr;
    if (texture != 0) {
        if (texture > textures_.size() || !textures_[texture - 1].texture) return;
        tex = textures_[texture - 1].texture;
    }
    const SDL_Color color = ToSdl(q.tint);
    if (color.a == 0) return;
    const float amount = std::clamp(q.fill.amount, 0.0f, 1.0f);
    if (q.fill.method != FillKind::None && amount <= 0) return;
    Command& c = Begin(key, tex);
    switch (q.fill.method) {
        case FillKind::None: FillSpan(c, q, color, 0, 1, 0, 1); break;
        case FillKind::Horizontal:
            if (q.fill.origin == 1)
                FillSpan(c, q, color, 1 - amount, 1, 0, 1);
            else
                FillSpan(c, q, color, 0, amount, 0, 1);
            break;
        case FillKind::Vertical:
            if (q.fill.origin == 1)
                FillSpan(c, q, color, 0, 1, 0, amount);
            else
                FillSpan(c, q, color, 0, 1, 1 - amount, 1);
            break;
        case FillKind::Radial360:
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
    TextBlock pixels = block;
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

void SdlRenderer2D::Flush() {
    stats_ = Stats{commands_.size(), vertices_.size(), 0};
    if (commands_.empty()) return;
    if (glyphs_) glyphs_->Upload();

    order_.resize(commands_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const Command& x = commands_[a];
        const Command& y = commands_[b];
        if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
        if (x.key.order != y.key.order) return x.key.order < y.key.order;
        if (x.key.depth != y.key.depth) return x.key.depth > y.key.depth;
        return x.seq < y.seq;
    });

    int activeClip = -1;
    size_t i = 0;
    while (i < order_.size()) {
        const Command& head = commands_[order_[i]];
        batchVertices_.clear();
        batchIndices_.clear();
        size_t j = i;
        for (; j < order_.size(); ++j) {
            const Command& c = commands_[order_[j]];
            if (c.texture != head.texture || c.clip != head.clip) break;
            const int base = static_cast<int>(batchVertices_.size());
            batchVertices_.insert(batchVertices_.end(), vertices_.begin() + c.firstVertex,
                                  vertices_.begin() + c.firstVertex + c.vertexCount);
            for (uint32_t k = 0; k < c.indexCount; ++k) batchIndices_.push_back(base + indices_[c.firstIndex + k]);
        }
        if (head.clip != activeClip) {
            activeClip = head.clip;
            SDL_RenderSetClipRect(renderer_, activeClip == 0 ? nullptr : &clips_[static_cast<size_t>(activeClip)]);
        }
        if (!batchIndices_.empty()) {
            SDL_RenderGeometry(renderer_, head.texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                               batchIndices_.data(), static_cast<int>(batchIndices_.size()));
            ++stats_.batches;
        }
        i = j;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace qm
