/*
 * Drives the wall's damage effect through its animator, frame by frame, and checks that it moves
 * and colours things during a blow and puts them back afterwards. The fixture builds a UI panel
 * with a bar and a separate world sprite, both flashed by one effect. Tests set the "Damage"
 * trigger, step the world, and compare with the rest position and colours.
 */
#include "battle/WallDamageAnimation.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr float kFrame = 1.0f / 60;
// Not white, so a restore to a fixed colour instead of the bar's own would be noticed.
const Color kBar{0.2f, 0.8f, 0.2f, 1};

class WallDamageAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = world.CreateObject("WallPanel", canvas);
        rect = panel->AddComponent<UIRect>();
        rect->anchoredPosition = {20, -130};
        // A blow lasts half a second, which is why the tests run 0.6 seconds to see it end.
        animator = panel->AddComponent<Animator>(WallDamageAnimation::Controller(0.5f));
        SceneObject* bar = world.CreateObject("Bar", panel);
        bar->AddComponent<UIRect>();
        barImage = bar->AddComponent<Image>();
        barImage->color = kBar;
        SceneObject* piece = world.CreateObject("Front1");
        pieceSprite = piece->AddComponent<SpriteRenderer>();
        effect = panel->AddComponent<WallDamageAnimation>();
        // The bar is not listed itself; it is reached through the panel above it. The piece covers
        // sprites outside the canvas.
        effect->flashed = {ObjectRef(panel), ObjectRef(piece)};
        world.Step(kFrame, kFrame);
    }
    // Rounds up to whole frames, so at least the given time passes.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame, kFrame);
    }

    World world;
    SceneObject* panel = nullptr;
    UIRect* rect = nullptr;
    Animator* animator = nullptr;
    Image* barImage = nullptr;
    SpriteRenderer* pieceSprite = nullptr;
    WallDamageAnimation* effect = nullptr;
};

TEST_F(WallDamageAnimationTest, ABlowShakesAndFlashesThenEverythingReturnsToRest) {
    // The trigger only asks for the blow; the frames that follow carry it out.
    animator->SetTrigger("Damage");
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_NE(rect->anchoredPosition.x, 20.0f);
    // The shake is sideways only.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -130.0f);
    EXPECT_NE(barImage->color, kBar);
    EXPECT_NE(pieceSprite->color, Color::White());

    Run(0.6f);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(rect->anchoredPosition, Vec2(20, -130));
    EXPECT_EQ(barImage->color, kBar);
    EXPECT_EQ(pieceSprite->color, Color::White());
}

TEST_F(WallDamageAnimationTest, ASecondBlowRestartsTheSwingAndStillRestoresTheRestColours) {
    animator->SetTrigger("Damage");
    Run(0.4f);
    // Taken 0.4 seconds into a blow of 0.5, when the flash has nearly faded.
    const float lateFlash = barImage->color.r;
    animator->SetTrigger("Damage");
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    // Early in a blow the flash is strongest, so the red channel is further from the bar's own.
    EXPECT_GT(barImage->color.r, lateFlash);
    Run(0.6f);
    // The second blow began while the bar was still tinted; taking that tint for the rest colour
    // would leave the bar wrong here.
    EXPECT_EQ(barImage->color, kBar);
    EXPECT_EQ(rect->anchoredPosition, Vec2(20, -130));
}

TEST_F(WallDamageAnimationTest, HidingThePanelMidBlowRestoresIt) {
    animator->SetTrigger("Damage");
    Run(0.1f);
    ASSERT_TRUE(effect->IsPlaying());
    panel->SetActive(false);
    // No step in between: hiding has to restore everything at once, since a hidden panel gets no
    // more frames to finish the swing.
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(barImage->color, kBar);
    EXPECT_EQ(pieceSprite->color, Color::White());
    EXPECT_EQ(rect->anchoredPosition, Vec2(20, -130));
}

TEST_F(WallDamageAnimationTest, AWorldObjectWithoutARectSwingsByItsLocalPosition) {
    SceneObject* wall = world.CreateObject("Wall");
    wall->SetLocalPosition({1, 2, 3});
    auto* a = wall->AddComponent<Animator>(WallDamageAnimation::Controller(0.5f));
    // Nothing is listed to flash, so the swing must also work on its own.
    wall->AddComponent<WallDamageAnimation>();
    world.Step(kFrame, kFrame);
    a->SetTrigger("Damage");
    Run(0.05f);
    EXPECT_NE(wall->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(wall->localPosition().z, 3.0f);
    Run(0.6f);
    EXPECT_EQ(wall->localPosition(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace qm
