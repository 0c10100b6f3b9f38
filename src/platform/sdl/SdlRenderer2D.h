#pragma once
// The 2D drawing layer over an SDL_Renderer (a window's, or a software renderer on a surface).
//
// Everything is queued as triangles with a depth key and drawn at Flush in key order, so the world,
// the UI and their overlays can be submitted in any order. Consecutive commands on the same texture
// become one SDL_RenderGeometry call.
//
// With SDL's software renderer, which copies upright, unscaled, untinted rectangles quickly and
// draws anything else pixel by pixel, upright quads are drawn as plain copies and fills, sprites from
// baked copies at their size on screen (PictureTransform), round shapes and gradients from cached
// pictures in their colour, and opaque drawing skips blending. Other renderers get batched triangles.
// Round shapes use anti-aliased disc and ring pictures either way, because triangles have hard edges.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/PictureTransform.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/RenderTypes.h"
#include "platform/sdl/SoftwareFrame.h"
#include "platform/sdl/TextPainter.h"

namespace qm {

class FontLibrary;

class SdlRenderer2D {
public:
    struct Stats {
        size_t commands = 0;
        size_t vertices = 0;
        size_t batches = 0;  ///< SDL_RenderGeometry calls in the last Flush
        size_t copies = 0;   ///< upright quads drawn as plain copies or fills (software renderer)
    };

    /// How queued drawing reaches SDL: batched triangles, or plain copies and fills of baked pictures
    /// where possible. Auto picks copies for SDL's software renderer and triangles otherwise.
    enum class DrawPath { Auto, Triangles, Copies };

    /// Does not own `renderer`. Without fonts, text is skipped. `outputFormat` is the pixel format of
    /// a software renderer's surface where SDL cannot tell it (SDL_CreateSoftwareRenderer); unknown
    /// asks the window.
    explicit SdlRenderer2D(SDL_Renderer* renderer, FontLibrary* fonts = nullptr, DrawPath path = DrawPath::Auto,
                           Uint32 outputFormat = SDL_PIXELFORMAT_UNKNOWN);
    /// Sprites and shapes go as copies of baked pictures (see PictureTransform).
    bool copies() const { return software_; }
    SdlRenderer2D(const SdlRenderer2D&) = delete;
    SdlRenderer2D& operator=(const SdlRenderer2D&) = delete;
    ~SdlRenderer2D();

    SDL_Renderer* sdl() const { return renderer_; }
    FontLibrary* fonts() const { return fonts_; }
    int OutputWidth() const { return outputWidth_; }
    int OutputHeight() const { return outputHeight_; }

    /// Clears the output and starts a new queue.
    void BeginFrame(Color background);
    /// Draws the queue in key order and empties it. Can be called more than once a frame.
    void Flush();
    /// Flush, and the frame on the output (see SoftwareFrame), ready to be read back or presented.
    void EndFrame();
    /// The software renderer draws the frame into a texture of the fast layout (SoftwareFrame).
    bool drawsOffscreen() const { return softwareFrame_ && softwareFrame_->offscreen(); }
    const Stats& LastStats() const { return stats_; }

    void SetView(const ViewTransform& view) { view_ = view; }
    const ViewTransform& View() const { return view_; }
    /// Later commands are clipped to this output rectangle (pixels); nothing clears the clip.
    void SetClip(std::optional<SDL_Rect> pixels);

    // Textures.
    TextureId CreateTexture(const PixelImage& image, bool smooth = true);
    bool UpdateTexture(TextureId id, const PixelImage& image);
    void DestroyTexture(TextureId id);
    /// Size in texels; zero for an unknown id.
    Vec2 TextureSize(TextureId id) const;

    // Pictures drawn by the renderer itself (cached layers), kept on the device.
    /// 0 when the renderer cannot draw into textures.
    TextureId CreateTarget(int width, int height);
    /// Draws what is queued, then sends later drawing into `target`, cleared to `clear`, until
    /// EndTarget. Both have the output's size, so views and clips stay as they are.
    void BeginTarget(TextureId target, Color clear);
    /// Draws what is queued into the target and goes back to the output.
    void EndTarget();
    /// The target's `area` (pixels) copied unchanged to the same place on the output.
    void CopyTarget(DrawKey key, TextureId target, SDL_Rect area);

    // Shapes, in view units.
    void FillRect(DrawKey key, RectF rect, Color color);
    void OutlineRect(DrawKey key, RectF rect, Color color, float thickness);
    void FillRoundRect(DrawKey key, RectF rect, float radius, Color color);
    void OutlineRoundRect(DrawKey key, RectF rect, float radius, Color color, float thickness);
    void FillCircle(DrawKey key, Vec2 center, float radius, Color color);
    void OutlineCircle(DrawKey key, Vec2 center, float radius, Color color, float thickness);
    void FillPolygon(DrawKey key, std::span<const Vec2> points, Color color);
    void OutlinePolygon(DrawKey key, std::span<const Vec2> points, Color color, float thickness, bool closed = true);
    void Line(DrawKey key, Vec2 from, Vec2 to, Color color, float thickness);
    /// `from` at the rectangle's (x, y) edge, `to` at the opposite one; vertical runs along y.
    void FillGradient(DrawKey key, RectF rect, Color from, Color to, bool vertical);
    /// A picture (or, with texture 0, a quad in the tint colour) with its fill.
    void DrawSprite(DrawKey key, TextureId texture, const SpriteQuad& quad);
    void DrawText(DrawKey key, const TextBlock& block);
    /// Size in view units of the laid-out text.
    Vec2 MeasureText(const TextBlock& block);

private:
    struct Command {
        DrawKey key;
        uint32_t seq = 0;
        SDL_Texture* texture = nullptr;
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
        int clip = 0;
        bool opaque = true;  // no blending needed: an opaque texture (or none) and opaque vertices
        bool quads = true;   // only Quad() wrote it, so upright quads can become plain copies
    };
    struct TextureSlot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
        bool smooth = true;
        uint32_t version = 0;  // changes with every update, so baked copies are made again
        PixelImage pixels;     // kept for baked copies
    };
    using CacheKey = std::array<uint64_t, 4>;
    struct CachedShape {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0;
        size_t bytes = 0;
        bool opaque = false;
    };
    using ShapeCache = std::map<CacheKey, CachedShape>;

    /// Starts a command; the caller appends its vertices and command-relative indices.
    Command& Begin(DrawKey key, SDL_Texture* texture, bool textureOpaque = false);
    void Vertex(Command& c, Vec2 pixel, SDL_Color color, Vec2 uv = {});
    void Quad(Command& c, Vec2 a, Vec2 b, Vec2 cc, Vec2 d, SDL_Color color, RectF uv = {0, 0, 1, 1});
    void PixelRect(Command& c, float x0, float y0, float x1, float y1, SDL_Color color);
    /// A picture copied upright and unscaled at a whole-pixel position.
    /// The `uv` part of a cached picture at a whole-pixel position, at its own size unless given.
    void Copy(DrawKey key, const CachedShape& shape, float x, float y, SDL_Color color, RectF uv = {0, 0, 1, 1},
              float width = 0, float height = 0);
    SDL_FRect ToPixels(RectF rect) const;
    SDL_Texture* Upload(const PixelImage& image, bool smooth);
    /// Takes a free id (a newer version of it) or a new one.
    TextureId Store(TextureSlot slot);

    // Cached pictures. With the software renderer they carry the colour they are drawn in, since a
    // tinted copy costs it several times an untinted one; otherwise they are white and tinted.
    SDL_Color Baked(SDL_Color color) const { return software_ ? color : SDL_Color{255, 255, 255, 255}; }
    SDL_Color VertexColor(SDL_Color color) const { return software_ ? SDL_Color{255, 255, 255, 255} : color; }
    CachedShape* Remember(ShapeCache& cache, const CacheKey& key, const PixelImage& image, bool smooth);
    CachedShape* Shape(ShapeCache& cache, const CacheKey& key, int diameter, float thickness, SDL_Color color);
    CachedShape* Disc(int diameterPixels, SDL_Color color);
    CachedShape* Ring(int diameterPixels, int thicknessPixels, SDL_Color color);
    CachedShape* Gradient(int width, int height, SDL_Color from, SDL_Color to, bool vertical);
    /// Frees pictures not used in the last frame once the cache holds more than `limit` bytes.
    void TrimCache(ShapeCache& cache, size_t limit);

    void RoundCorners(DrawKey key, SDL_FRect r, float radius, CachedShape& shape, SDL_Color color);
    void FillSpan(Command& c, const SpriteQuad& q, SDL_Color color, float s0, float s1, float t0, float t1);
    void FillRadial(Command& c, const SpriteQuad& q, SDL_Color color);
    /// Software renderer: draws the sprite from a baked copy; false when it must go as triangles.
    bool DrawBaked(DrawKey key, TextureId id, const SpriteQuad& q);

    void DrawBatched(size_t first, size_t end);
    void DrawDirect(const Command& c);
    void FlushFills();

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    bool software_ = false;
    std::unique_ptr<SoftwareFrame> softwareFrame_;  // software renderer only
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<TextPainter> painter_;
    ViewTransform view_;
    int outputWidth_ = 0, outputHeight_ = 0;
    int clip_ = 0;
    int activeClip_ = -1;
    std::vector<SDL_Rect> clips_{SDL_Rect{}};  // index 0: no clip

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> order_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<TextPainter::GlyphQuad> glyphQuads_;
    TextBlock pixelBlock_;             // DrawText's block in pixels
    std::vector<uint32_t> triangles_;  // FillPolygon's
    std::vector<SDL_FRect> fills_;  // software: upright fills of one colour waiting to go together
    SDL_Color fillColor_{};
    bool fillOpaque_ = true;
    uint32_t seq_ = 0;
    Stats stats_;

    std::vector<TextureSlot> textures_;  // TextureId - 1
    TextureId white_ = 0;                // white, baked for filled shapes without a picture
    std::vector<TextureId> freeTextures_;
    ShapeCache discs_;      // by diameter (and colour)
    ShapeCache rings_;      // by diameter, thickness (and colour)
    ShapeCache gradients_;  // by size, direction and colours
    ShapeCache baked_;      // by texture, version, area, placement and tint
    std::vector<SDL_Texture*> retired_;  // freed at the next BeginFrame, after queued uses are drawn
    uint64_t frame_ = 0;
};

}  // namespace qm
