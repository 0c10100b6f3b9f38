#pragma once
// Draws a world as the player sees it: the main camera's view of the sprite renderers and particle
// effects in their draw order, the labels that lie outside every canvas over them (a font size of
// 100 is one world unit high, times the object's scale), then every canvas of the UI on top,
// letterboxed into the output.
// Shapes come from the sprites themselves; pictures by name are read from the pictures folder
// (NAME.png) the first time they are shown.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Letterbox.h"
#include "platform/sdl/SdlRenderer2D.h"
#include "platform/sdl/StaticLayerCache.h"

namespace qm {

class Canvas;
class Image;
class Label;
class ParticleEffect;
class Renderer;
class SceneObject;
class SpriteRenderer;
class World;

class ScenePainter {
public:
    /// Draw layers: the world below the UI, canvases above in their order.
    static constexpr int kWorldLayer = 0;
    static constexpr int kCanvasLayer = 1000;
    /// World units of text height per point of a world label's font size.
    static constexpr float kWorldLabelUnits = 0.01f;
    /// The smallest share of its font size a UI label shrinks to when its text does not fit.
    static constexpr float kMinFontShare = 0.6f;

    explicit ScenePainter(SdlRenderer2D& renderer);
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;
    ~ScenePainter();

    /// Where Sprite::Image and Image::sprite pictures are looked up; none by default.
    void SetPictureFolder(std::filesystem::path folder) { pictureFolder_ = std::move(folder); }
    /// A picture made in code, shown for this name.
    void AddPicture(const std::string& name, const PixelImage& image);

    /// Whether a picture of this name is drawn (else its shape stands in, logged once).
    bool Resolves(const std::string& name) { return Picture(name) != 0; }

    /// Queues the whole frame for an output of this many pixels. Lays the canvases out first.
    void Paint(World& world, int outputWidth, int outputHeight, double realTime);

    struct Stats {
        int sprites = 0;
        int particles = 0;
        int graphics = 0;
        int labels = 0;
        int cachedSprites = 0;  ///< of `sprites`, shown by the cached bottom layers
        bool cacheRedrawn = false;  ///< the cached layers were drawn again this frame
    };
    const Stats& LastStats() const { return stats_; }

private:
    void PaintWorld(World& world, int outputWidth, int outputHeight);
    void PaintEntry(const Renderer& renderer, DrawKey key);
    void PaintSprite(const SpriteRenderer& sprite, DrawKey key);
    void PaintParticles(const ParticleEffect& effect, DrawKey key);
    void PaintCanvas(Canvas& canvas, Vec2 output, int layer, double realTime);
    void PaintImage(const Image& image, DrawKey key);
    void PaintLabel(const Label& label, DrawKey key, double realTime);
    /// A label outside every canvas, drawn in the world at its object's position.
    void PaintWorldLabel(const Label& label, DrawKey key);
    /// The label block, emptied, with `runs` runs whose storage is last frame's.
    TextBlock& FreshBlock(size_t runs);
    /// 0 when there is no picture of that name (logged once).
    TextureId Picture(const std::string& name);

    SdlRenderer2D& renderer_;
    std::filesystem::path pictureFolder_;
    std::map<std::string, TextureId, std::less<>> pictures_;
    TextureId disc_ = 0;  // white disc for ellipses and round images
    StaticLayerCache statics_;
    // Kept between frames so that painting allocates nothing once they have grown.
    std::vector<uint64_t> signatures_;
    std::vector<const SceneObject*> stack_;
    std::vector<Vec2> points_;
    TextBlock block_;
    Stats stats_;
};

}  // namespace qm
