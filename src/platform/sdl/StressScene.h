#pragma once
// A busy battle drawn straight through the renderer: 400 sprites (zombies, towers, bullets) and 60
// labels over a HUD. It measures the renderer and gives the window smoke test known pixels, without
// needing the game's scene.

#include <vector>

#include "engine/Letterbox.h"
#include "platform/sdl/SdlRenderer2D.h"

namespace qm {

class StressScene {
public:
    static constexpr int kSprites = 400;
    static constexpr int kLabels = 60;

    /// Known elements, in canvas units from the top-left corner (y down), for screenshot checks.
    static constexpr RectF kTopBar{20, 20, 680, 90};
    static constexpr Color kTopBarColor{0x2E / 255.0f, 0x7D / 255.0f, 0x32 / 255.0f, 1};
    static constexpr RectF kStartButton{210, 1140, 300, 100};
    static constexpr Color kStartButtonColor{0xC6 / 255.0f, 0x28 / 255.0f, 0x28 / 255.0f, 1};

    explicit StressScene(SdlRenderer2D& renderer);
    StressScene(const StressScene&) = delete;
    StressScene& operator=(const StressScene&) = delete;
    ~StressScene();

    /// Queues one frame at `time` seconds; everything moves as a function of time alone.
    void Draw(SdlRenderer2D& renderer, const Letterbox& box, double time);
    /// Sprites and labels queued by the last Draw.
    int spritesDrawn() const { return sprites_; }
    int labelsDrawn() const { return labels_; }

private:
    SdlRenderer2D& renderer_;
    TextureId zombie_ = 0;
    TextureId tower_ = 0;
    TextureId coin_ = 0;
    TextureId disc_ = 0;
    int sprites_ = 0;
    int labels_ = 0;
};

}  // namespace qm
