/*
 * Checks the tower's looks and the parts of it that light up. The first test walks the level looks
 * of the game's tower node and compares each with the one before. The second spawns a tower into a
 * slot, waits until it is built, and follows the muzzle flash and the refill glow as they go on
 * and off.
 */
#include "battle/BattleHarness.h"
#include "battle/BuildingSlot.h"
#include "battle/Building.h"
#include "towers/Tower.h"

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace qm {
namespace {

using test::BattleHarness;

// Channels run from 0 to 1; adding 0.5 before the cast rounds to the nearest step, so 0.5 gives
// 128, written 80. Colours closer than one step count as the same.
std::string Hex(Color c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return buffer;
}

TEST(TowerLooks, NineteenLooksThatGrowWithOneMoreGunPerLevel) {
    BattleHarness h;
    const SceneObject& tower = *h.game().nodeTower;
    const SceneObject* levels = tower.Find("Sprites/Levels");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->childCount(), static_cast<size_t>(Tower::kLevelLooks));
    // A set drops duplicates, so its size equals the number of looks only if all colours differ.
    std::set<std::string> colours;
    float lastBase = 0;
    for (size_t i = 0; i < levels->childCount(); ++i) {
        const SceneObject& look = *levels->GetChild(i);
        ASSERT_NE(look.Find("Guns"), nullptr) << i;
        EXPECT_EQ(look.Find("Guns")->childCount(), i + 1) << "level " << i + 1;
        colours.insert(Hex(look.Find("Body")->GetComponent<SpriteRenderer>()->sprite.color));
        const float base = look.Find("Base")->GetComponent<SpriteRenderer>()->sprite.size.x;
        EXPECT_GT(base, lastBase) << "level " << i + 1 << " is bigger than the one below";
        lastBase = base;
        EXPECT_NE(look.GetComponent<Animator>(), nullptr);
        ASSERT_NE(look.Find("Flash"), nullptr);
        EXPECT_FALSE(look.Find("Flash")->activeSelf());
    }
    EXPECT_EQ(colours.size(), static_cast<size_t>(Tower::kLevelLooks)) << "every level has its own colour";
}

TEST(TowerLooks, AShotFlashesTheMuzzleAndADeliveryLightsTheRefillGlow) {
    BattleHarness h;
    Game& game = h.game();
    // The slot is chosen before SpawnNode, and the new building is then read as the container's
    // last child.
    game.buildingSlot = game.buildingSlots[0];
    game.SpawnNode("Tower");
    h.Frames(1);
    SceneObject& building = *game.buildingContainer->GetChild(game.buildingContainer->childCount() - 1);
    Tower& tower = *building.GetComponent<Tower>();
    EXPECT_TRUE(tower.building->activeSelf()) << "the scaffold shows while it builds";
    h.Frames(200);
    EXPECT_TRUE(tower.IsActive());
    EXPECT_FALSE(tower.building->activeSelf());

    building.GetComponent<Building>()->UpgradeLevel(4, false);
    // Fetched after the upgrade, because tower.anim then belongs to the look of level 4.
    SceneObject& flash = *tower.anim->gameObject().Find("Flash");
    EXPECT_EQ(&tower.anim->gameObject(), building.Find("Sprites/Levels/L4"));
    // The trigger is set directly, so the flash needs neither a zombie nor ammunition.
    tower.anim->SetTrigger("Shooting");
    h.Frames(2);
    EXPECT_TRUE(flash.activeSelf());
    h.Frames(10);
    EXPECT_FALSE(flash.activeSelf());

    SceneObject& glow = *building.Find("Refill/Glow");
    tower.AddBullets(3);
    h.Frames(2);
    EXPECT_TRUE(glow.activeSelf());
    h.Frames(30);
    EXPECT_FALSE(glow.activeSelf());
}

}  // namespace
}  // namespace qm
