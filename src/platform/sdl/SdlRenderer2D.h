#pragma once
// The 2D drawing layer over an SDL_Renderer (a window's, or a software renderer on a surface).
//
// Everything is queued as triangles with a depth key and drawn at Flush in key order, so the world,
// the UI and their overlays can be submitted in any order. Consecutive commands on the same texture
// become one SDL_RenderGeometry call. Round shapes use anti-aliased disc and ring pictures because
// SDL's own triangles have hard edges.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/RenderTypes.h"
#include "platform/sdl/TextPainter.h"

namespace qm {

class FontLibrary;

class SdlRenderer2D {
public:
    struct Stats {
        size_t commands = 0;
        size_t vertices = 0;
        size_t batches = 0;  ///< SDL_RenderGeometry calls in the last Flush
    };

    /// Does not own `renderer`. Without fonts, text is skipped.
    explicit SdlRenderer2D(SDL_Renderer* renderer, FontLibrary* fonts = nullptr);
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
    };
    struct TextureSlot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    /// Starts a command; the caller appends its vertices and command-relative indices.
    Command& Begin(DrawKey key, SDL_Texture* texture);
    void Vertex(Command& c, Vec2 pixel, SDL_Color color, Vec2 uv = {});
    void Quad(Command& c, Vec2 a, Vec2 b, Vec2 cc, Vec2 d, SDL_Color color, RectF uv = {0, 0, 1, 1});
    void PixelRect(Command& c, float x0, float y0, float x1, float y1, SDL_Color color);
    SDL_FRect ToPixels(RectF rect) const;
    SDL_Texture* Disc(int diameterPixels);
    SDL_Texture* Ring(int diameterPixels, int thicknessPixels);
    SDL_Texture* Upload(const PixelImage& image, bool smooth);
    void RoundCorners(Command& c, SDL_FRect r, float radius, SDL_Color color);
    void FillSpan(Command& c, const SpriteQuad& q, SDL_Color color, float s0, float s1, float t0, float t1);
    void FillRadial(Command& c, const SpriteQuad& q, SDL_Color color);

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<TextPainter> painter_;
    ViewTransform view_;
    int outputWidth_ = 0, outputHeight_ = 0;
    int clip_ = 0;
    std::vector<SDL_Rect> clips_{SDL_Rect{}};  // index 0: no clip

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> order_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<TextPainter::GlyphQuad> glyphQuads_;
    uint32_t seq_ = 0;
    Stats stats_;

    std::vector<TextureSlot> textures_;  // TextureId - 1
    std::vector<TextureId> freeTextures_;
    struct CachedShape {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    void TrimShapes(std::map<uint64_t, CachedShape>& cache);
    SDL_Texture* Shape(std::map<uint64_t, CachedShape>& cache, uint64_t key, int diameter, float thickness);
    std::map<uint64_t, CachedShape> discs_;  // by diameter in pixels
    std::map<uint64_t, CachedShape> rings_;  // by (diameter, thickness) in pixels
    uint64_t frame_ = 0;
};

}  // namespace qm
