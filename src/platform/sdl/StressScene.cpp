/*
 * Draws one crowded, animated frame of a tower-defence field to load the renderer: 300 zombies, 60
 * towers, 40 bullets, health bars, pop-ups and a HUD. The constructor paints small pictures on the
 * CPU and turns them into textures, Draw places them, and the destructor gives them back.
 * Positions are computed from an index and the time passed in, so nothing moves by stored state
 * and the same time gives the same layout. Draw also restarts two counters and leaves them at 400
 * sprites and 60 labels; the HUD coin and the dials are not counted.
 */
#include "platform/sdl/StressScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ShapePainter.h"

namespace qm {
namespace {

// Scrambles an integer into a repeatable value from 0 to 1 inclusive. Callers multiply and offset
// the index differently for each property, so that position, speed and health do not move
// together. An input of 0 gives 0.
float Hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Keeps 24 bits, as many as a float can hold exactly.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Paints a filled disc of colour c centred at (cx, cy) into the picture, blending over what is there.
void Dot(PixelImage& image, float cx, float cy, float r, Color c) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Measured from the pixel's centre, hence the half.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage fades over one pixel at the rim: for a radius of 6 it is 1 at a distance of
            // 5.5, a half at 6 and 0 at 6.5, which smooths the edge.
            const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f) * c.a;
            if (a <= 0) continue;
            uint8_t* p = image.At(x, y);
            const float keep = 1 - a;
            p[0] = static_cast<uint8_t>(p[0] * keep + c.r * 255 * a);
            p[1] = static_cast<uint8_t>(p[1] * keep + c.g * 255 * a);
            p[2] = static_cast<uint8_t>(p[2] * keep + c.b * 255 * a);
            // Alpha fills up part of what is still missing: half coverage takes an empty pixel to
            // 127 and leaves an opaque one at 255.
            p[3] = static_cast<uint8_t>(std::min(255.0f, p[3] + a * 255 * (1 - p[3] / 255.0f)));
        }
}

// The far edges are exclusive, so x from 20 to 28 is eight pixels wide, and parts outside the
// picture are clipped.
void Box(PixelImage& image, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) image.Set(x, y, c);
}

// A zombie seen from above, facing right: white body (tinted per kind), arms reaching forward, eyes.
PixelImage ZombiePicture() {
    PixelImage image(48, 48);
    Dot(image, 34, 14, 6, Color{0.85f, 0.85f, 0.85f, 1});  // arms
    Dot(image, 34, 34, 6, Color{0.85f, 0.85f, 0.85f, 1});
    // Dots painted later cover earlier ones, so the order is arms, outline, body, eyes. The body's
    // radius is two smaller, and the ring left showing is the outline.
    Dot(image, 22, 24, 15, Color{0.25f, 0.25f, 0.25f, 1});  // outline
    Dot(image, 22, 24, 13, Color{1, 1, 1, 1});              // body
    Dot(image, 28, 18, 4, Color{1, 1, 0.7f, 1});            // eyes
    Dot(image, 28, 30, 4, Color{1, 1, 0.7f, 1});
    Dot(image, 30, 18, 2, Color{0.6f, 0, 0, 1});
    Dot(image, 30, 30, 2, Color{0.6f, 0, 0, 1});
    return image;
}

// A tower seen from above, barrel pointing up the picture.
PixelImage TowerPicture() {
    PixelImage image(48, 64);
    // Painted first so that the turret discs cover its lower end.
    Box(image, 20, 2, 28, 34, Color{0.2f, 0.2f, 0.22f, 1});  // barrel
    Dot(image, 24, 40, 20, Color{0.3f, 0.3f, 0.33f, 1});
    Dot(image, 24, 40, 17, Color{0.62f, 0.64f, 0.68f, 1});
    Dot(image, 24, 40, 8, Color{0.45f, 0.47f, 0.5f, 1});
    return image;
}

PixelImage CoinPicture() {
    PixelImage image = ShapePainter::Disc(32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = image.At(x, y);
            // Only the colour is replaced; the alpha in p[3] stays, so the disc keeps its round
            // shape.
            p[0] = 255, p[1] = 196, p[2] = 40;
        }
    Dot(image, 16, 16, 10, Color{1, 0.85f, 0.3f, 1});
    return image;
}

// 12345 becomes "12.3K". Below 1000 the fraction is cut off, so 999.9 reads "999".
std::string Money(double value) {
    if (value >= 1000) {
        const double k = value / 1000.0;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1fK", k);
        return buffer;
    }
    return std::to_string(static_cast<int>(value));
}
}  // namespace

StressScene::StressScene(SdlRenderer2D& renderer) : renderer_(renderer) {
    zombie_ = renderer.CreateTexture(ZombiePicture());
    tower_ = renderer.CreateTexture(TowerPicture());
    coin_ = renderer.CreateTexture(CoinPicture());
    disc_ = renderer.CreateTexture(ShapePainter::Disc(76));
}

// Uses the renderer passed to the constructor, which must therefore outlive the scene.
StressScene::~StressScene() {
    renderer_.DestroyTexture(zombie_);
    renderer_.DestroyTexture(tower_);
    renderer_.DestroyTexture(coin_);
    renderer_.DestroyTexture(disc_);
}

void StressScene::Draw(SdlRenderer2D& r, const Letterbox& box, double time) {
    sprites_ = 0;
    labels_ = 0;
    const float t = static_cast<float>(time);
    // Canvas units here run down from the top-left corner, as the known elements are given.
    const Rect vp = box.viewport();
    r.SetView(ViewTransform{box.scale(), box.scale(), vp.x, vp.y});
    // The clip is given in whole output pixels, not canvas units, and stays set until the end of
    // Draw.
    r.SetClip(SDL_Rect{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                       static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))});

    // Layers: 0 ground, 1 world, 2 world overlays, 10 HUD.
    r.FillGradient({0, 0, 0}, RectF{0, 0, 720, 1280}, Color::Rgb(58, 74, 42), Color::Rgb(96, 84, 58), true);
    // Blocks of 52 units every 58 leave gaps of 6 and run from 12 to 702 across the 720-wide
    // canvas.
    for (int i = 0; i < 12; ++i)
        r.FillRoundRect({1, 0, 0}, RectF{12.0f + 58.0f * i, 760, 52, 34}, 8, Color::Rgb(120, 120, 128));

    // Zombies: 300, walking down towards the wall, weaving; facing follows the weave.
    static const Color kinds[] = {Color::Rgb(120, 190, 90), Color::Rgb(150, 110, 190), Color::Rgb(90, 140, 70),
                                  Color::Rgb(200, 80, 70)};
    for (int i = 0; i < 300; ++i) {
        // One hash sets both the weave phase and the speed of a zombie.
        const float seed = Hash01(static_cast<uint32_t>(i) * 2654435761u);
        const float x = 40 + 640 * Hash01(static_cast<uint32_t>(i) * 97u + 1) + 30 * std::sin(t * 1.3f + seed * 6.28f);
        // Starts are spread over 600 units and speeds run from 20 to 45 units a second. The
        // remainder sends a zombie that reaches the bottom back to the top, keeping y between 140
        // and 740, above the wall at 760.
        const float y = 140 + std::fmod(60 * Hash01(static_cast<uint32_t>(i) * 31u + 7) * 10 + t * (20 + 25 * seed), 600.0f);
        // The cosine is the slope of the sine used for x, so a negative value means the weave is
        // heading left.
        const bool facingLeft = std::cos(t * 1.3f + seed * 6.28f) < 0;
        const float size = i % 25 == 0 ? 70 : 44;
        SpriteQuad q = SpriteQuad::Place({x, y}, {size, size}, 90, {facingLeft ? -1.0f : 1.0f, 1}, false);
        q.tint = kinds[i % 4];
        r.DrawSprite({1, 1, -y}, zombie_, q);
        ++sprites_;
        if (i % 3 == 0) {  // health bars over every third
            const float health = 0.3f + 0.7f * Hash01(static_cast<uint32_t>(i) + 99u);
            r.FillRect({2, 0, 0}, RectF{x - 20, y - size * 0.6f, 40, 6}, Color::Rgb(40, 10, 10));
            r.FillRect({2, 1, 0}, RectF{x - 20, y - size * 0.6f, 40 * health, 6}, Color::Rgb(230, 60, 50));
        }
    }

    // Towers: 60 behind the wall, turning towards the field, each with its level.
    for (int i = 0; i < 60; ++i) {
        // Rows of ten, with odd rows shifted by 30. The division is on integers: i = 23 is row 2,
        // column 3.
        const float x = 40 + 64 * static_cast<float>(i % 10) + (i / 10 % 2) * 30;
        const float y = 840 + 48 * static_cast<float>(i / 10);
        const float aim = 20 * std::sin(t * 0.8f + static_cast<float>(i));
        r.DrawSprite({1, 2, 0}, tower_, SpriteQuad::Place({x, y}, {42, 56}, aim, {1, 1}, false));
        ++sprites_;
    }

    // Bullets: 40 discs in flight.
    for (int i = 0; i < 40; ++i) {
        // The share of the flight already covered. A flight takes about 0.6 s, and the hashed
        // offset keeps the bullets from leaving together.
        const float phase = std::fmod(t * 1.7f + Hash01(static_cast<uint32_t>(i) * 13u) * 5, 1.0f);
        const float x0 = 40 + 64 * static_cast<float>(i % 10), y0 = 840;
        const float x1 = 60 + 600 * Hash01(static_cast<uint32_t>(i) * 7u + 3), y1 = 300;
        SpriteQuad q = SpriteQuad::Place({x0 + (x1 - x0) * phase, y0 + (y1 - y0) * phase}, {14, 14}, 0, {1, 1}, false);
        q.tint = Color::Rgb(255, 230, 120);
        r.DrawSprite({2, 2, 0}, coin_, q);
        ++sprites_;
    }

    // HUD.
    r.FillRoundRect({10, 0, 0}, kTopBar, 22, kTopBarColor);
    r.OutlineRoundRect({10, 1, 0}, kTopBar, 22, Color::Rgb(20, 60, 24), 3);
    // One block serves three labels in turn, so whatever is not set again carries over: the third
    // label keeps the size of 30 given to the second.
    TextBlock hud;
    hud.font = FontLibrary::kBold;
    hud.fontSize = 40;
    hud.outline = 2;
    hud.alignX = TextAlignX::Center;
    hud.time = time;
    hud.box = RectF{200, 20, 320, 90};
    hud.runs = {TextRun{"Wave ", Color::White()},
                TextRun{"12", Color::Rgb(255, 220, 80), true}};
    r.DrawText({10, 2, 0}, hud);
    ++labels_;
    hud.fontSize = 30;
    hud.alignX = TextAlignX::Right;
    hud.box = RectF{520, 20, 170, 90};
    // Grows by 37 a second, so the text keeps changing and is not the same string each frame.
    hud.runs = {TextRun{Money(12345 + time * 37), Color::White()}};
    r.DrawText({10, 2, 0}, hud);
    ++labels_;
    r.DrawSprite({10, 2, 0}, coin_, SpriteQuad::Place({560, 65}, {36, 36}, 0, {1, 1}, false));
    hud.alignX = TextAlignX::Left;
    hud.box = RectF{40, 20, 160, 90};
    hud.runs = {TextRun{"<> 48", Color::Rgb(150, 230, 255)}};
    r.DrawText({10, 2, 0}, hud);
    ++labels_;

    // Tower levels: 40 small labels.
    TextBlock level;
    level.font = FontLibrary::kBold;
    level.fontSize = 20;
    level.outline = 1.5f;
    for (int i = 0; i < 40; ++i) {
        // The same grid as the tower loop, for its first 40 entries; change both together or the
        // labels drift off their towers.
        const float x = 40 + 64 * static_cast<float>(i % 10) + (i / 10 % 2) * 30;
        const float y = 840 + 48 * static_cast<float>(i / 10);
        level.box = RectF{x - 20, y + 6, 40, 24};
        level.runs = {TextRun{std::to_string(1 + i % 19), Color::White()}};
        r.DrawText({2, 5, 0}, level);
        ++labels_;
    }

    // Coin pop-ups bouncing, warnings shaking.
    TextBlock pop;
    pop.font = FontLibrary::kBold;
    pop.fontSize = 26;
    pop.outline = 1.5f;
    pop.time = time;
    for (int i = 0; i < 10; ++i) {
        const float x = 60 + 62 * static_cast<float>(i);
        // Rises 40 units a second and jumps back after 120, so a cycle lasts 3 s; the step of 20
        // per index staggers them.
        pop.box = RectF{x - 40, 600 - std::fmod(t * 40 + 20.0f * i, 120.0f), 80, 30};
        pop.runs = {TextRun{"+" + std::to_string(5 * (i + 1)), Color::Rgb(255, 210, 60), true}};
        r.DrawText({2, 6, 0}, pop);
        ++labels_;
    }
    for (int i = 0; i < 5; ++i) {
        pop.box = RectF{40 + 130.0f * i, 700, 120, 30};
        pop.runs = {TextRun{"Boss!", Color::Rgb(255, 80, 60), false, true}};
        r.DrawText({2, 6, 0}, pop);
        ++labels_;
    }

    // Powerup dials with radial fills.
    for (int i = 0; i < 3; ++i) {
        const Vec2 c{90.0f + 110.0f * i, 1060};
        r.FillCircle({10, 0, 0}, c, 42, Color::Rgb(30, 30, 40));
        SpriteQuad dial = SpriteQuad::Place(c, {76, 76}, 0, {1, 1}, false);
        dial.tint = Color::Rgb(90, 170, 255);
        // The dial fills from 0 to 1 in 5 s and starts over, with each dial 0.3 ahead of the one
        // before.
        dial.fill = ImageFill{FillKind::Radial360, std::fmod(t * 0.2f + 0.3f * i, 1.0f), 2, true};
        r.DrawSprite({10, 1, 0}, disc_, dial);
    }

    // Start button and a tutorial box with wrapped text.
    r.FillRoundRect({10, 0, 0}, kStartButton, 24, kStartButtonColor);
    TextBlock button;
    button.font = FontLibrary::kBold;
    button.fontSize = 38;
    button.outline = 2;
    button.box = kStartButton;
    button.runs = {TextRun{"Start wave", Color::White()}};
    r.DrawText({10, 1, 0}, button);
    ++labels_;
    r.FillRoundRect({10, 0, 0}, RectF{380, 1000, 320, 120}, 16, Color{0, 0, 0, 0.6f});
    TextBlock tip;
    tip.fontSize = 24;
    tip.wrap = true;
    tip.box = RectF{395, 1005, 290, 110};
    // The spaces live inside the runs; without them "merge" would join its neighbours.
    tip.runs = {TextRun{"Drag a tower onto a tower of the same level to ", Color::White()},
                TextRun{"merge", Color::Rgb(255, 220, 80), false, true}, TextRun{" them.", Color::White()}};
    r.DrawText({10, 1, 0}, tip);
    ++labels_;
    // Lifts the clip so that whatever is drawn next is not confined to the viewport.
    r.SetClip(std::nullopt);
}

}  // namespace qm
