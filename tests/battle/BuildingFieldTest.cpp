/*
 * Plays the building rules on a FieldWorld and reads the outcome back from the slots, the towers
 * and the save file. Towers come either from Buy, a tap that leaves the tower under construction,
 * or from Place, which gives a finished tower of a chosen level. Drag then presses, moves and
 * releases the pointer, and what lies under the release decides between merge, swap, move and
 * return. The later tests call the controller directly for the rules on levels. Wherever the save
 * file is checked, a Flush comes first, since a save may still be waiting to be written.
 */
#include "battle/FieldWorld.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/UIRect.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

using test::FieldWorld;

// The node's object must carry a Tower: the result of GetComponent is dereferenced unchecked.
Tower& TowerOf(const Building& node) { return *node.gameObject().GetComponent<Tower>(); }

// Gives the 1-based number of the first active level picture, so levels[0] counts as look 1; 0
// means that no picture is shown.
int ShownLook(const Building& node) {
    const Tower& tower = TowerOf(node);
    for (size_t i = 0; i < tower.levels.size(); ++i)
        if (tower.levels[i]->activeSelf()) return static_cast<int>(i) + 1;
    return 0;
}

TEST(BuildingField, TappingAFreeSlotBuildsATowerThatCannotBePickedUpUntilFinished) {
    FieldWorld f;
    Building* node = f.Buy(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->gameObject().name, "Tower");
    // Slot 0 stands at x = 2 x 0 - 8 = -8, y = 0, and the tower 1 unit above it.
    EXPECT_EQ(node->gameObject().Position(), (Vec3{-8, 1, 0}));
    EXPECT_TRUE(f.slots[0]->built);
    EXPECT_FALSE(f.slots[0]->gameObject().activeSelf()) << "a built slot is hidden, and with it its collider";
    Tower& tower = TowerOf(*node);
    EXPECT_FALSE(tower.IsActive());
    EXPECT_EQ(tower.progressBar->color, tower.fillColors[1]);

    f.Drag(*node, f.SlotPoint(1));
    EXPECT_FALSE(f.slots[1]->built) << "a tower still building is not picked up";
    EXPECT_EQ(node->gameObject().Position(), (Vec3{-8, 1, 0}));

    // Three seconds at 1/60 second a frame are about 180 frames; the two extra cover the cut to a
    // whole number and the frame that notices the end.
    f.Step(static_cast<int>(3.0f / FieldWorld::kFrame) + 2);
    EXPECT_TRUE(tower.IsActive());
    EXPECT_EQ(tower.progressBar->color, tower.fillColors[0]);
    EXPECT_TRUE(tower.buildingOver->activeSelf());

    f.slots[2]->slotEnabled = false;
    f.pointer.Tap(*f.pointer.TapPointOf(f.slots[2]->gameObject()));
    EXPECT_FALSE(f.slots[2]->built) << "a disabled slot sells nothing";
    f.game->EnableBuildingSlots();
    f.Buy(2);
    EXPECT_TRUE(f.slots[2]->built);
    // Slots 0 and 2 are built; slot 1 stayed free because the drag onto it was refused.
    EXPECT_EQ(f.game->CountBuiltSlots(), 2);
}

TEST(BuildingField, MergeAddsTheStocksAndFreesTheDraggedTowersSlot) {
    FieldWorld f;
    Building* dragged = f.Place(0, 1);
    Building* survivor = f.Place(1, 1);
    // The stocks differ and their sum, 4 + 7 = 11, stays below the merged tower's capacity of 20,
    // so the sum shows unclipped.
    TowerOf(*dragged).bullets = 4;
    TowerOf(*survivor).bullets = 7;
    // With level 5 already unlocked, the merge to level 2 is no new record and must not cause a
    // save.
    f.dm->data.towerUnlocked = 5;

    f.Drag(*dragged, survivor->gameObject().Position2D());
    ASSERT_EQ(f.Nodes().size(), 1u);
    EXPECT_EQ(f.Nodes()[0], survivor);
    EXPECT_EQ(survivor->nodeLevel, 2);
    EXPECT_EQ(ShownLook(*survivor), 2);
    EXPECT_EQ(TowerOf(*survivor).maxBullets, 20);
    EXPECT_EQ(TowerOf(*survivor).bullets, 11);
    EXPECT_EQ(survivor->gameObject().Position(), (Vec3{-6, 1, 0})) << "the survivor keeps its slot";
    EXPECT_TRUE(survivor->particleMerge->activeSelf());
    EXPECT_FALSE(f.slots[0]->built);
    EXPECT_TRUE(f.slots[0]->gameObject().activeSelf());
    EXPECT_EQ(f.dm->data.towerUnlocked, 5) << "no new level was reached";
    // Waits for pending writes; without this a save still on its way would make the missing file
    // below prove nothing.
    ASSERT_TRUE(f.dm->Flush());
    EXPECT_FALSE(std::filesystem::exists(f.dm->saveGameFile));

    Building* again = f.Buy(0);
    EXPECT_NE(again, nullptr) << "the freed slot can be bought again";

    // The stock is limited to the new capacity.
    Building* a = f.Place(3, 2);
    // Both towers are full at level 2, so the sum is 20 + 20 = 40, while level 3 holds only 30.
    TowerOf(*a).bullets = 20;
    TowerOf(*survivor).bullets = 20;
    f.Drag(*a, survivor->gameObject().Position2D());
    EXPECT_EQ(survivor->nodeLevel, 3);
    EXPECT_EQ(TowerOf(*survivor).bullets, 30);
}

TEST(BuildingField, TheFirstMergeAboveTheUnlockedLevelRaisesItOnceAndSaves) {
    FieldWorld f;
    ASSERT_EQ(f.dm->data.towerUnlocked, 1);
    // Both Place calls finish before Drag starts, and each fills its own slot, so the order in
    // which the arguments are evaluated does not matter.
    f.Drag(*f.Place(0, 1), f.Place(1, 1)->gameObject().Position2D());
    EXPECT_EQ(f.dm->data.towerUnlocked, 2);
    ASSERT_TRUE(f.dm->Flush());
    ASSERT_TRUE(std::filesystem::exists(f.dm->saveGameFile));

    ASSERT_TRUE(f.dm->Flush());  // the earlier saves are on the disk before the file goes
    std::filesystem::remove(f.dm->saveGameFile);
    f.Drag(*f.Place(2, 1), f.Place(3, 1)->gameObject().Position2D());
    EXPECT_EQ(f.dm->data.towerUnlocked, 2) << "a second tower of level 2 unlocks nothing";
    ASSERT_TRUE(f.dm->Flush());
    EXPECT_FALSE(std::filesystem::exists(f.dm->saveGameFile));

    // Each earlier merge left its level 2 tower on the slot of the drop, 1 and 3; joining these
    // two gives level 3, the next new record.
    f.Drag(*f.NodeOnSlot(1), f.NodeOnSlot(3)->gameObject().Position2D());
    EXPECT_EQ(f.NodeOnSlot(3)->nodeLevel, 3);
    EXPECT_EQ(f.dm->data.towerUnlocked, 3);
}

TEST(BuildingField, AMergeAboveTheUnlockedLevelRaisesItToTheNewLevelSoALaterEqualMergeIsNoFirst) {
    // Towers start at level 4 after a bought start level; nothing above 1 was merged yet.
    FieldWorld f;
    ASSERT_EQ(f.dm->data.towerUnlocked, 1);
    f.Drag(*f.Place(0, 4), f.Place(1, 4)->gameObject().Position2D());
    EXPECT_EQ(f.dm->data.towerUnlocked, 5);
    ASSERT_TRUE(f.dm->Flush());  // the earlier saves are on the disk before the file goes
    std::filesystem::remove(f.dm->saveGameFile);
    // Had the first merge raised the unlocked level by just one, from 1 to 2, this second level 5
    // would count as new again and write the file.
    f.Drag(*f.Place(2, 4), f.Place(3, 4)->gameObject().Position2D());
    EXPECT_EQ(f.dm->data.towerUnlocked, 5);
    ASSERT_TRUE(f.dm->Flush());
    EXPECT_FALSE(std::filesystem::exists(f.dm->saveGameFile)) << "a second level 5 is no first";
}

TEST(BuildingField, MergingHasNoUpperLevel) {
    FieldWorld f;
    // Keeps the unlocked level above the results, 20 and 25, so no merge here is a new record.
    f.dm->data.towerUnlocked = 30;
    for (int level : {19, 24}) {
        Building* a = f.Place(0, level);
        Building* b = f.Place(1, level);
        f.Drag(*a, b->gameObject().Position2D());
        EXPECT_EQ(b->nodeLevel, level + 1);
        EXPECT_EQ(ShownLook(*b), Tower::kLevelLooks) << "levels past 19 keep the 19th look";
        EXPECT_EQ(TowerOf(*b).maxTargets, level + 1);
        // Clears the field for the next round. Destroying the tower directly is followed by
        // freeing its slot by hand, and the step lets the removal finish: NodeOnSlot does not skip
        // objects being destroyed, so the next Place could otherwise get the old tower back.
        f.world.Destroy(&b->gameObject());
        f.slots[1]->Free();
        f.Step();
    }
}

TEST(BuildingField, DroppingOnAnotherLevelSwapsAndOnNothingReturns) {
    FieldWorld f;
    Building* one = f.Place(0, 1);
    Building* two = f.Place(1, 2);
    f.Drag(*one, two->gameObject().Position2D());
    EXPECT_EQ(one->buildingSlot, f.slots[1]);
    EXPECT_EQ(two->buildingSlot, f.slots[0]);
    EXPECT_EQ(one->gameObject().Position(), (Vec3{-6, 1, 0}));
    EXPECT_EQ(two->gameObject().Position(), (Vec3{-8, 1, 0}));
    EXPECT_TRUE(f.slots[0]->built && f.slots[1]->built);
    EXPECT_EQ(one->nodeLevel, 1);
    EXPECT_EQ(two->nodeLevel, 2);

    // Over open ground: back to its slot. The way there passes over the other tower, which decides nothing.
    f.Drag(*one, Vec2{-10, 1});
    // The drag runs from x = -6 to -10 in six moves, and the third lands at -6 - 4 x 3/6 = -8,
    // right on the other tower. Only the release point counts.
    EXPECT_EQ(one->gameObject().Position(), (Vec3{-6, 1, 0}));
    EXPECT_EQ(one->buildingSlot, f.slots[1]);
    EXPECT_EQ(two->buildingSlot, f.slots[0]);
    EXPECT_EQ(f.Nodes().size(), 2u);
}

TEST(BuildingField, DroppingOnAFreeSlotMovesTheTower) {
    FieldWorld f;
    // Slot 6 stands at x = 2 x 6 - 8 = 4, right of the middle.
    Building* node = f.Place(6, 1);  // a Right slot: drawn mirrored
    EXPECT_EQ(f.slots[6]->direction, Direction::Right);
    EXPECT_EQ(node->sprites->localScale().x, -1);
    f.Drag(*node, f.SlotPoint(2));  // a Left slot
    EXPECT_EQ(node->buildingSlot, f.slots[2]);
    // The release was at the slot's own point, y = 0, yet the tower settles 1 unit above it.
    EXPECT_EQ(node->gameObject().Position(), (Vec3{-4, 1, 0}));
    EXPECT_TRUE(f.slots[2]->built);
    EXPECT_FALSE(f.slots[6]->built);
    EXPECT_EQ(node->sprites->localScale().x, -1) << "a moved tower keeps the side it was drawn for";
    EXPECT_TRUE(node->particleMerge->activeSelf());
    f.Step(static_cast<int>(Building::kParticleSeconds / FieldWorld::kFrame) + 2);
    EXPECT_FALSE(node->particleMerge->activeSelf());

    Building* left = f.Place(0, 1);
    EXPECT_EQ(left->sprites->localScale().x, 1);
}

TEST(BuildingField, DragShowsMarksAndTheRangeCircleUntilTheRelease) {
    FieldWorld f;
    Building* dragged = f.Place(0, 2);
    Building* same = f.Place(4, 2);
    Building* other = f.Place(5, 3);
    Building* building = f.Place(6, 2);
    // Puts a finished tower back under construction. Its level equals the dragged one's, so only
    // this state keeps it from being marked for a merge.
    TowerOf(*building).SetBuilding();

    const Vec2 from = dragged->gameObject().Position2D();
    // Press and move are sent by hand because Drag would also release. No world step runs before
    // the checks, so the marks and the circle must appear within the pointer calls themselves.
    f.pointer.Press(f.ScreenOf(from));
    f.pointer.Move(f.ScreenOf(from + Vec2{0, 3}));
    EXPECT_TRUE(dragged->drag);
    EXPECT_NEAR(dragged->gameObject().Position().x, from.x, 1e-4);
    EXPECT_NEAR(dragged->gameObject().Position().y, from.y + 3, 1e-4) << "the building follows the pointer";
    EXPECT_EQ(dragged->gameObject().Position().z, 0);
    EXPECT_TRUE(same->mergeRadius->activeSelf());
    EXPECT_FALSE(same->blockRadius->activeSelf());
    EXPECT_TRUE(other->blockRadius->activeSelf());
    EXPECT_FALSE(other->mergeRadius->activeSelf());
    EXPECT_FALSE(building->blockRadius->activeSelf() || building->mergeRadius->activeSelf())
        << "a tower still building is no candidate and gets no mark";
    EXPECT_FALSE(dragged->mergeRadius->activeSelf() || dragged->blockRadius->activeSelf());
    // A reference, not a copy: after the release the same list is read again and must be empty.
    const auto& circle = TowerOf(*dragged).shootRange->GetComponent<SpriteRenderer>()->sprite.points;
    ASSERT_EQ(circle.size(), static_cast<size_t>(Tower::kCirclePoints));
    EXPECT_NEAR(circle.front().x, TowerOf(*dragged).range, 1e-5);
    EXPECT_NEAR(circle.back().x, circle.front().x, 1e-4) << "the last point closes the circle";
    // Point 32 lies a quarter turn from the first, straight above the centre.
    EXPECT_NEAR(circle[32].y, TowerOf(*dragged).range, 1e-4);

    f.pointer.Release(f.ScreenOf(from + Vec2{0, 3}));
    for (Building* n : {same, other, building})
        EXPECT_FALSE(n->mergeRadius->activeSelf() || n->blockRadius->activeSelf());
    EXPECT_TRUE(circle.empty());
    EXPECT_FALSE(dragged->drag);
    EXPECT_EQ(dragged->gameObject().Position2D(), from);
}

TEST(BuildingField, APressOverTheUIIsNotAPickUpButItsReleaseStillPutsTheTowerBack) {
    FieldWorld f;
    Building* node = f.Place(0, 1);
    Building* target = f.Place(1, 1);
    // A panel over the tower.
    SceneObject* canvas = f.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = f.world.CreateObject("Panel", canvas);
    auto* rect = panel->AddComponent<UIRect>();
    // The tower's point goes from world to screen to canvas; the subtraction then makes it an
    // offset from the panel's anchor.
    rect->anchoredPosition =
        f.pointer.letterbox.ScreenToCanvas(f.ScreenOf(node->gameObject().Position2D())) - Vec2{360, 640};
    rect->sizeDelta = {80, 80};
    panel->AddComponent<Image>();
    f.Step();

    // Both towers are level 1, so this drop would merge them if the press had counted.
    f.Drag(*node, target->gameObject().Position2D());
    EXPECT_EQ(f.Nodes().size(), 2u) << "no merge from a press that began over the panel";
    EXPECT_EQ(node->gameObject().Position(), (Vec3{-8, 1, 0}));
    EXPECT_FALSE(node->drag);
    EXPECT_FALSE(target->mergeRadius->activeSelf());
}

TEST(BuildingField, TheNinthTowerMatchesTheLowestWhenNothingCouldMerge) {
    // Ten slots instead of the default nine, so that a tower can be bought after the ninth.
    FieldWorld f(10);
    for (int i = 0; i < 8; ++i) f.Place(i, i + 2);  // levels 2 to 9: no pair
    Building* ninth = f.Buy(8);
    EXPECT_EQ(ninth->nodeLevel, 2) << "bought at the lowest level on the field";
    EXPECT_TRUE(f.game->CanMergeTowers());
    Building* tenth = f.Buy(9);
    EXPECT_EQ(tenth->nodeLevel, 1) << "only the ninth slot gets the help";
}

TEST(BuildingField, TheStartLevelUpgradeSetsNewTowersAndTheMinimum) {
    FieldWorld f;
    Building* low = f.Place(0, 1);
    Building* high = f.Place(1, 5);
    f.SetUpgradeLevel("tower_start_level", 2);  // start 1 + step 1 x 2
    EXPECT_EQ(f.Buy(2)->nodeLevel, 3);
    // Lifts towers below the start level, 1 to 3 here, and leaves the level 5 tower alone.
    f.game->UpgradeTowerToMinimumLevel();
    EXPECT_EQ(low->nodeLevel, 3);
    EXPECT_EQ(high->nodeLevel, 5);
    EXPECT_EQ(f.game->FindLowestNodeLevel(), 3);
    EXPECT_EQ(f.game->FindHighestNodeLevel(), 5);
}

// A change needs nine towers and no equal pair. In the first row the lowest, 2, becomes 3 and so
// matches the tower on the first slot; in the last row 4 becomes 5 and matches the sixth.
TEST(BuildingField, FixTowersAfterARestoreRaisesTheLowestToTheSecondLowest) {
    const struct {
        std::vector<int> levels;
        std::vector<int> fixed;
    } cases[] = {
        {{3, 5, 2, 7, 8, 9, 4, 6, 10}, {3, 5, 3, 7, 8, 9, 4, 6, 10}},  // full, nothing to merge
        {{3, 5, 2, 7, 8, 9, 4, 6, 3}, {3, 5, 2, 7, 8, 9, 4, 6, 3}},    // full, a pair exists
        {{3, 5, 2, 7, 8, 9, 4, 6}, {3, 5, 2, 7, 8, 9, 4, 6}},          // eight slots only
        {{2, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{4, 9, 8, 7, 6, 5, 10, 11, 12}, {5, 9, 8, 7, 6, 5, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        FieldWorld f;
        for (size_t i = 0; i < c.levels.size(); ++i) f.Place(static_cast<int>(i), c.levels[i]);
        f.game->FixTowers();
        std::vector<int> levels;
        // Towers were placed in slot order, and the container is expected to list them in that
        // order, so levels can be compared by position.
        for (Building* n : f.Nodes()) levels.push_back(n->nodeLevel);
        EXPECT_EQ(levels, c.fixed);
    }
    FieldWorld f;
    f.Place(0, 1);
    f.SetUpgradeLevel("tower_start_level", 3);
    // The minimum is 1 + 1 x 3 = 4, and it applies to this single tower although the field is far
    // from full.
    f.game->FixTowers();
    EXPECT_EQ(f.Nodes()[0]->nodeLevel, 4) << "the start level minimum comes first";
}

TEST(BuildingField, UpgradeNodesComparesTheBuildingKindInLowerCase) {
    FieldWorld f;
    Building* a = f.Place(0, 2);
    Building* b = f.Place(1, 6);
    // The template's kind is "Tower", which is compared as "tower"; the argument is taken as
    // written, so this call matches nothing.
    f.game->UpgradeNodes("Tower", 5);
    EXPECT_EQ(a->nodeLevel, 2) << "the building's kind is lowered, the saved one is not";
    f.game->UpgradeNodes("tower", 5);
    EXPECT_EQ(a->nodeLevel, 5);
    EXPECT_EQ(b->nodeLevel, 6) << "a building above the level is refreshed at its own";
    // Capacity follows the new level: 50 at level 5, as it was 20 at level 2 and 30 at level 3.
    EXPECT_EQ(TowerOf(*a).maxBullets, 50);
}

}  // namespace
}  // namespace qm
