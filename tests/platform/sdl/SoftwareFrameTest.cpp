#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "platform/sdl/SdlRenderer2D.h"

namespace qm {
namespace {

constexpr int kSize = 64;

// Blended fills, a half-transparent picture, a slanted line, and a picture drawn into a target and
// copied back (as the still-layer cache does), then more drawing over it.
void DrawScene(SdlRenderer2D& renderer) {
    renderer.BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
    PixelImage picture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture.Set(x, y, Color{x / 8.0f, 0.5f, y / 8.0f, (x + y) / 14.0f});
    const TextureId id = renderer.CreateTexture(picture, false);
    const TextureId target = renderer.CreateTarget(kSize, kSize);
    renderer.BeginTarget(target, Color{0, 0, 0, 0});
    renderer.FillRect({}, RectF{4, 4, 20, 20}, Color{0.9f, 0.1f, 0.1f, 1});
    renderer.EndTarget();
    renderer.CopyTarget({}, target, SDL_Rect{0, 0, kSize, kSize});
    renderer.FillRect({0, 1, 0}, RectF{10, 10, 30, 12}, Color{0.2f, 0.9f, 0.4f, 0.5f});
    SpriteQuad quad;
    quad.origin = {30, 30};
    quad.axisX = {16, 0};
    quad.axisY = {0, 16};
    renderer.DrawSprite({0, 2, 0}, id, quad);
    renderer.Line({0, 3, 0}, {2, 60}, {60, 40}, Color{1, 1, 0.2f, 0.7f}, 3);
    renderer.EndFrame();
}

// A canvas in another layout (a web page's is XBGR) gets the frame through a texture of the fast one:
// the same pixels as drawing straight into the fast layout, and nothing drawn after the still
// layer's copy is lost under the frame's copy.
TEST(SoftwareFrameTest, OtherLayoutsGetTheFastLayoutsPixels) {
    test::SoftwareCanvas direct(kSize, kSize, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(direct.renderer, nullptr) << SDL_GetError();
    SdlRenderer2D reference(direct.renderer, nullptr, SdlRenderer2D::DrawPath::Auto, SDL_PIXELFORMAT_RGB888);
    EXPECT_FALSE(reference.drawsOffscreen());
    DrawScene(reference);
    for (const Uint32 format : {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        test::SoftwareCanvas canvas(kSize, kSize, format);
        ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
        SdlRenderer2D renderer(canvas.renderer, nullptr, SdlRenderer2D::DrawPath::Auto, format);
        EXPECT_TRUE(renderer.drawsOffscreen());
        DrawScene(renderer);
        DrawScene(renderer);  // a second frame reuses the texture
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const test::Rgba a = direct.At(x, y), b = canvas.At(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differing, 0);
        // The scene is there at all: the green fill over the red still layer.
        EXPECT_GT(canvas.At(15, 15).g, canvas.At(15, 15).b);
    }
}

}  // namespace
}  // namespace qm
