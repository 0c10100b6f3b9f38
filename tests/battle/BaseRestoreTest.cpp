/*
 * Starts battles from saves with chosen building records and checks the base that stands after the
 * restore. SavedTower makes a record whose position fits its slot, the harness loads the save and
 * steps frames, and Buildings lists the live nodes in container order. The tests match nodes to
 * records by position in that list, with the crafter first, so the order of the records matters.
 * Some tests then save the level again and compare what is on disk with what was loaded. Frames
 * have to run before the nodes are read; the last test steps them one by one to watch the loading
 * cover.
 */
#include "battle/BattleHarness.h"
#include "battle/BuildingSlot.h"
#include "battle/Building.h"
#include "towers/Tower.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

using test::BattleHarness;
using test::SaveWithRecord;

// Nodes already marked for destruction are left out, so an object that the restore is replacing
// does not shift the indexes the tests rely on.
std::vector<Building*> Buildings(BattleHarness& h) {
    std::vector<Building*> out;
    for (SceneObject* child : h.game().buildingContainer->Children())
        if (!child->IsBeingDestroyed()) out.push_back(child->GetComponent<Building>());
    return out;
}

LevelBuilding SavedTower(int slot, int level, float bullets) {
    // Front row slots 1 to 6 stand at x = -2.5, 2.5, -4.5, 4.5, -6.5, 6.5; back row 7 to 12 likewise.
    const float xs[] = {-2.5f, 2.5f, -4.5f, 4.5f, -6.5f, 6.5f};
    // Slots count from 1 and the two rows share their x values: slot 2 gives index 1 and x = 2.5,
    // and slot 7 gives index 0 again, x = -2.5, with the back row's y. The slot must lie between 1
    // and 12.
    const float x = xs[(slot - 1) % 6];
    const float y = slot <= 6 ? 3.8f : 1.4f;
    return LevelBuilding("Tower", level, x, y, 0, bullets, slot);
}

TEST(BaseRestore, RestoredTowersStandActiveOnTheirSlotsAtTheirLevelWithTheirStock) {
    // The stocks cover three cases: 13 fits a level 4 tower, 99 exceeds what a level 1 tower
    // holds, and 0 is an empty tower.
    std::vector<LevelBuilding> saved = {LevelBuilding("Crafter", 1, 0, 1.6f, 0.16f, 0, 0),
                                        SavedTower(2, 4, 13), SavedTower(7, 1, 99), SavedTower(12, 3, 0)};
    BattleHarness h(SaveWithRecord(3, saved));
    h.Frames(2);
    const std::vector<Building*> b = Buildings(h);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0]->buildingSlot, nullptr) << "the crafter has no slot";
    const struct {
        int slot, level;
        // Capacity is 10 per level, so the 99 saved for the level 1 tower comes back as 10, while
        // 13 stays under the limit of 40.
        float bullets;
    } expected[] = {{2, 4, 13}, {7, 1, 10}, {12, 3, 0}};
    for (size_t i = 0; i < 3; ++i) {
        // Index 0 is the crafter, so tower i is found at i + 1, both here and in the written
        // records.
        const Building& node = *b[i + 1];
        const Tower& tower = *node.gameObject().GetComponent<Tower>();
        ASSERT_TRUE(node.buildingSlot) << i;
        EXPECT_EQ(node.buildingSlot->index, expected[i].slot);
        EXPECT_TRUE(node.buildingSlot->built);
        // An occupied slot is marked as built and its own object is switched off; the tower stands
        // one unit above it.
        EXPECT_FALSE(node.buildingSlot->gameObject().activeSelf());
        EXPECT_EQ(node.gameObject().Position(), (node.buildingSlot->gameObject().Position() + Vec3{0, 1, 0}));
        EXPECT_EQ(node.nodeLevel, expected[i].level);
        EXPECT_TRUE(tower.IsActive()) << "a restored tower skips building";
        EXPECT_EQ(tower.bullets, expected[i].bullets) << "the saved stock, limited to the capacity";
        EXPECT_EQ(tower.maxBullets, 10.0f * static_cast<float>(expected[i].level));
    }
    EXPECT_FALSE(b[0]->particleMerge && b[0]->particleMerge->activeSelf())
        << "a restore plays no merge effect";
    // The crafter takes no slot, so four buildings make three built slots.
    EXPECT_EQ(h.game().CountBuiltSlots(), 3);

    // Saved back as it stands.
    h.game().SaveCurrentLevel();
    const SaveData onDisk = h.SavedState();
    const std::vector<LevelBuilding>& written = *onDisk.levelData->front().buildings;
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].nodeType, "Crafter");
    EXPECT_EQ(written[0].buildSlot, 0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(written[i + 1].nodeType, "Tower");
        EXPECT_EQ(written[i + 1].level, expected[i].level);
        // The save holds the limited stock, so slot 7 is written with 10 and the 99 is gone for
        // good.
        EXPECT_EQ(written[i + 1].bullets, expected[i].bullets);
        EXPECT_EQ(written[i + 1].buildSlot, expected[i].slot);
    }
    EXPECT_FLOAT_EQ(written[1].position_x, 2.5f);
    EXPECT_FLOAT_EQ(written[1].position_y, 3.8f);
}

TEST(BaseRestore, ADamagedBaseKeepsItsCrafterAndRecordsItCannotPlace) {
    // Its level, position, stock and slot are distinct values, so a field that got lost or swapped
    // on the way through would show.
    const LevelBuilding unknown("Barracks", 2, 1.5f, 0.5f, 0, 7, 5);
    const struct {
        const char* name;
        std::vector<LevelBuilding> saved;
    } cases[] = {
        // A flipped byte can point the building list at an empty shared list.
        {"no buildings at all", {}},
        {"towers without the crafter, and a kind the scene does not know", {SavedTower(2, 4, 13), unknown}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h(SaveWithRecord(3, c.saved));
        h.Frames(2);
        const std::vector<Building*> b = Buildings(h);
        ASSERT_FALSE(b.empty());
        // Neither save holds a crafter, yet exactly one must stand: the scene's own is kept.
        EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const Building* n) { return n->nodeType == "Crafter"; }), 1);
        // The unknown kind gets no node, so the second case has two buildings: the crafter and the
        // tower.
        EXPECT_EQ(b.size(), c.saved.empty() ? 1u : 2u);

        h.game().SaveCurrentLevel();
        const SaveData onDisk = h.SavedState();
        const std::vector<LevelBuilding>& written = *onDisk.levelData->front().buildings;
        // The kept crafter is added to the saved records: 0 + 1 for the first case, 2 + 1 for the
        // second, where the unplaced record is counted too.
        ASSERT_EQ(written.size(), c.saved.size() + 1);
        EXPECT_EQ(written[0].nodeType, "Crafter");
        if (c.saved.empty()) continue;
        EXPECT_EQ(written[1].nodeType, "Tower");
        // The unknown record comes back as it was read.
        EXPECT_EQ(written[2].nodeType, "Barracks");
        EXPECT_EQ(written[2].level, 2);
        EXPECT_FLOAT_EQ(written[2].position_x, 1.5f);
        EXPECT_FLOAT_EQ(written[2].bullets, 7);
        EXPECT_EQ(written[2].buildSlot, 5);
    }
}

TEST(BaseRestore, AFullFieldThatCannotMergeIsFixedAfterTheRestore) {
    std::vector<LevelBuilding> saved = {LevelBuilding("Crafter", 1, 0, 1.6f, 0.16f, 0, 0)};
    // Nine towers with nine different levels, 2 to 10, leave no equal pair to merge.
    const int levels[] = {6, 3, 9, 4, 8, 5, 10, 7, 2};
    for (int i = 0; i < 9; ++i) saved.push_back(SavedTower(i + 1, levels[i], 0));
    BattleHarness h(SaveWithRecord(3, saved));
    h.Frames(2);
    const std::vector<Building*> b = Buildings(h);
    ASSERT_EQ(b.size(), 10u);
    // With the crafter at index 0, a tower's index equals its slot. Slot 9 held the lowest level,
    // 2, and is raised to 3, the level in slot 2, which makes one pair that can merge.
    EXPECT_EQ(b[9]->nodeLevel, 3) << "the lowest tower is raised to the second lowest";
    EXPECT_EQ(b[2]->nodeLevel, 3);
    EXPECT_TRUE(h.game().CanMergeTowers());
}

TEST(BaseRestore, SavedUpgradeLevelsReachTheTowersAFrameAfterTheRestore) {
    // The record lists only a tower, so the scene's crafter comes first in the container and the
    // restored tower is last.
    SaveData start = SaveWithRecord(3, std::vector<LevelBuilding>{SavedTower(1, 2, 5)});
    start.upgradeData = std::vector<UpgradeData>{{"tower_range", 4}, {"tower_damage", 2}};
    BattleHarness h(start);
    h.Frames(2);
    const DataManager& dm = h.dm();
    const Upgrade* range = dm.gm.FindUpgrade("tower_range");
    const Upgrade* damage = dm.gm.FindUpgrade("tower_damage");
    ASSERT_TRUE(range && damage);
    EXPECT_FLOAT_EQ(h.game().towerRange, range->CalculateUpgrade(4));
    EXPECT_FLOAT_EQ(h.game().towerDamage, damage->CalculateUpgrade(2));
    // After the scene's crafter, which stays since the record has none.
    const Tower& tower = *Buildings(h).back()->gameObject().GetComponent<Tower>();
    // The upgrade's value is scaled by the tower's own base range: a base of 40 would give the
    // value unchanged, a base of 20 half of it. Damage takes the upgrade's value directly.
    EXPECT_FLOAT_EQ(tower.range, tower.baseRange / 40 * range->CalculateUpgrade(4));
    EXPECT_FLOAT_EQ(tower.damage, damage->CalculateUpgrade(2));
}

TEST(BaseRestore, TheAmmunitionTotalShowsInTheHud) {
    BattleHarness h(SaveWithRecord(3, std::vector<LevelBuilding>{SavedTower(1, 2, 5), SavedTower(2, 1, 7)}));
    h.Frames(20);
    // The label sums over both towers: 5 + 7 rounds in stock, and room for 20 + 10 at levels 2 and
    // 1.
    EXPECT_EQ(h.game().textBullet->text(), "12/30");
    EXPECT_EQ(h.Dump().at("labels").at("TextBullet"), "12/30");
}

// The cover hides the scene from its load until the restored base is on screen, so a returning
// player never sees an empty base (0 coins, wave 1, 0/0 ammunition) first.
TEST(BaseRestore, TheLoadingCoverStaysUntilTheSavedBaseShows) {
    SaveData saved = SaveWithRecord(7, std::vector<LevelBuilding>{LevelBuilding("Crafter", 1, 0, 1.6f, 0.16f, 0, 0),
                                                                  SavedTower(2, 3, 20)});
    saved.money = 4321;
    // With runToSetup off, the test itself steps through the loading frames, so it can see the
    // cover while it is still up.
    BattleHarness h(saved, /*runToSetup=*/false);
    int framesCovered = 0;
    bool uncovered = false;
    // The limit of 600 frames turns a cover that never goes down into a failure instead of an
    // endless loop.
    for (int i = 0; i < 600 && !uncovered; ++i) {
        h.Frames(1);
        const nlohmann::ordered_json dump = h.Dump();
        if (!dump.contains("loadingCover")) continue;  // the game scene is not loaded yet
        if (dump.at("loadingCover").get<bool>()) {
            ++framesCovered;
            continue;
        }
        // The labels are checked on the first frame without the cover, since a value that arrived
        // even one frame later would be visible to the player.
        uncovered = true;
        EXPECT_TRUE(h.game().gameLoaded) << "the cover went down before the battle was set up";
        EXPECT_EQ(dump.at("labels").at("TextMoney"), "4321 ") << dump.at("labels").dump();
        // The record is for wave 7 and the label shows the next one, 8. The level 3 tower gives
        // the 20/30 checked below.
        EXPECT_EQ(dump.at("labels").at("TextWave"), "8") << "the coming wave" << dump.at("labels").dump();
        EXPECT_EQ(dump.at("labels").at("TextBullet"), "20/30") << dump.at("labels").dump();
    }
    EXPECT_TRUE(uncovered) << "the cover never went down";
    EXPECT_GT(framesCovered, 0) << "the cover was never seen up, so the test proves nothing";
}

}  // namespace
}  // namespace qm
