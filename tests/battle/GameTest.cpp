/*
 * Runs whole battles through BattleHarness and checks how the controller sets the scene up,
 * restores a saved record, writes it back and starts over. Most tests hand the harness a SaveData,
 * then read labels and scene objects by path, or call SaveCurrentLevel and read the file back with
 * SavedState. A harness built with the defaults has finished set-up when the test gets it; the one
 * built with false leaves those frames to the test. Removed objects go at the end of a frame, so
 * tests that count restored buildings step one frame first.
 */
#include "battle/Game.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "battle/GameEvents.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Label.h"
#include "engine/LayerMask.h"

namespace qm {
namespace {

using test::BattleHarness;
using test::SaveWithRecord;

// The object at the path must carry a Label, since the component is used straight away.
std::string LabelText(BattleHarness& h, const char* path) { return h.At(path).GetComponent<Label>()->text(); }
constexpr const char* kWaveLabel = "Canvas/HUD/TopBar/WaveBox/TextWave";

TEST(Game, AFirstVisitSetsUpTheSceneAsItIs) {
    BattleHarness h;
    Game& game = h.game();
    EXPECT_TRUE(game.gameLoaded);
    EXPECT_FALSE(game.gameOver);
    ASSERT_TRUE(h.dm().curLevel);
    EXPECT_EQ(h.dm().curLevel->level, 1);
    EXPECT_EQ(LabelText(h, kWaveLabel), "1") << "the label stays as the scene has it";
    ASSERT_EQ(game.buildingContainer->childCount(), 1u);
    EXPECT_EQ(game.buildingContainer->GetChild(0)->name, "Crafter");
    EXPECT_EQ(game.mainCamera->eventMask, LayerMask::GetMask({"MouseEvents"})) << "presses reach buildings and slots only";
    // A first start takes the starting balances of the configuration.
    EXPECT_EQ(LabelText(h, "Canvas/HUD/TopBar/Coins/TextMoney"), "200 ");
    EXPECT_EQ(LabelText(h, "Canvas/HUD/TopBar/Gems/TextGems"), "20 ");
    EXPECT_TRUE(h.dm().data.levelData->empty()) << "set-up writes no record";
}

TEST(Game, ARestoreShowsTheNextWaveNumber) {
    // The record holds the waves already cleared and the label the one to come, so each text is
    // the saved number plus one: 0 gives "1", 29 gives "30".
    for (const auto& [saved, shown] : {std::pair{0, "1"}, std::pair{4, "5"}, std::pair{29, "30"}}) {
        BattleHarness h(SaveWithRecord(saved, std::nullopt));
        EXPECT_EQ(LabelText(h, kWaveLabel), shown) << "wave counter " << saved;
        // The coins come from the loaded save, so the 200 of a first start must not appear.
        EXPECT_EQ(LabelText(h, "Canvas/HUD/TopBar/Coins/TextMoney"), "500 ");
    }
}

TEST(Game, ASavedBuildingListReplacesTheScenesBuildings) {
    // The fields are type, level, x, y, z, ammunition and slot. Four entries go in and three
    // buildings come out, because the unknown kind is dropped without stopping the ones after it.
    std::vector<LevelBuilding> saved = {
        LevelBuilding("Tower", 3, -2.5f, 3.8f, 0.28f, 12, 1),
        LevelBuilding("Barracks", 2, 1, 1, 0, 0, 0),  // no such kind: skipped
        LevelBuilding("Crafter", 1, 0.5f, 1.6f, 0.16f, 0, 0),
        LevelBuilding("Tower", 1, 2.5f, 1.4f, 0.04f, 0, 77),  // no such slot: stays where it was saved
    };
    BattleHarness h(SaveWithRecord(2, saved));
    h.Frames(1);  // the removed buildings are gone at the end of the restoring frame
    SceneObject& container = *h.game().buildingContainer;
    ASSERT_EQ(container.childCount(), 3u);
    const std::pair<const char*, Vec3> expected[] = {
        {"Tower", {-2.5f, 3.8f, 0.28f}}, {"Crafter", {0.5f, 1.6f, 0.16f}}, {"Tower", {2.5f, 1.4f, 0.04f}}};
    // Children follow the order of the saved list, so indexes 0, 1 and 2 stand for saved entries
    // 0, 2 and 3.
    for (size_t i = 0; i < 3; ++i) {
        const SceneObject& b = *container.GetChild(i);
        EXPECT_EQ(b.name, expected[i].first) << i;
        EXPECT_EQ(b.localPosition(), expected[i].second) << i;
        EXPECT_EQ(b.localRotation(), 0);
        EXPECT_FALSE(b.IsTemplate());
        EXPECT_TRUE(b.activeInHierarchy());
    }
    // The scene's own crafter had the same name; finding child 1 shows that the lookup no longer
    // returns the removed one.
    EXPECT_EQ(h.world().FindByName("Crafter"), container.GetChild(1)) << "the wave spawner finds the restored crafter";
}

TEST(Game, ARecordWithoutABuildingListKeepsTheScenesBuildings) {
    // The nullopt makes a record with no building list at all, which is not the same as a list
    // that replaces the scene's buildings.
    BattleHarness h(SaveWithRecord(6, std::nullopt));
    h.Frames(1);
    SceneObject& container = *h.game().buildingContainer;
    ASSERT_EQ(container.childCount(), 1u);
    EXPECT_EQ(container.GetChild(0)->Path(), "Field/Buildings/Crafter");
    EXPECT_EQ(LabelText(h, kWaveLabel), "7") << "the counters are restored all the same";
}

TEST(Game, SavingKeepsOneRecordPerMap) {
    SaveData start = SaveWithRecord(3, std::nullopt);
    LevelData other;
    other.level = 2;
    other.wave = 9;
    // The other map's record goes in front, so the current map's record sits at index 1 and has to
    // be found by its level, not by its position.
    start.levelData->insert(start.levelData->begin(), other);
    BattleHarness h(start);
    h.game().SaveCurrentLevel();
    // The second save must update the record the first one wrote: two records go in and two are on
    // disk afterwards.
    h.game().SaveCurrentLevel();
    const SaveData onDisk = h.SavedState();
    ASSERT_EQ(onDisk.levelData->size(), 2u);
    EXPECT_EQ((*onDisk.levelData)[0], other) << "another map's record is left alone";
    EXPECT_EQ((*onDisk.levelData)[1].level, 1);
    EXPECT_EQ((*onDisk.levelData)[1].wave, 3);
}

TEST(Game, EachSaveRebuildsTheBuildingList) {
    BattleHarness h;
    h.game().SaveCurrentLevel();
    SaveData onDisk = h.SavedState();
    ASSERT_EQ(onDisk.levelData->size(), 1u);
    // The crafter is saved with no ammunition and no slot.
    EXPECT_EQ((*onDisk.levelData)[0].buildings,
              (std::vector<LevelBuilding>{LevelBuilding("Crafter", 1, 0, 1.6f, 0.16f, 0, 0)}));

    // A building removed before the next save is no longer in the list, even in the frame it goes.
    SceneObject& container = *h.game().buildingContainer;
    // The tower is put straight into the container without being bought for a slot, so it is saved
    // at level 1 with slot 0.
    SceneObject* tower = h.world().Instantiate(*h.game().nodeTower, &container);
    tower->SetLocalPosition({2.5f, 3.8f, 0.28f});
    h.game().SaveCurrentLevel();
    EXPECT_EQ(h.SavedState().levelData->at(0).buildings->size(), 2u);
    // Child 0 is the scene's crafter, as the tower was added after it. No frame runs before the
    // next save, so the list has to leave out a building that is only marked for removal.
    h.world().Destroy(container.GetChild(0));
    h.game().SaveCurrentLevel();
    onDisk = h.SavedState();
    ASSERT_EQ(onDisk.levelData->size(), 1u) << "one record per map";
    EXPECT_EQ((*onDisk.levelData)[0].buildings,
              (std::vector<LevelBuilding>{LevelBuilding("Tower", 1, 2.5f, 3.8f, 0.28f, 0, 0)}));
}

TEST(Game, ARestoredBaseIsSavedAsItWasRestored) {
    const std::vector<LevelBuilding> saved = {
        LevelBuilding("Crafter", 2, 0, 1.6f, 0.16f, 0, 0),
        LevelBuilding("Tower", 7, -4.5f, 3.8f, 0.28f, 0, 0),
        LevelBuilding("Tower", 3, 4.5f, 1.4f, 0.04f, 0, 0),
    };
    BattleHarness h(SaveWithRecord(8, saved));
    h.Frames(1);
    // Entry 1 is the first tower. Reading its level from the dump shows that the restore reached
    // the building itself and not just the record that is compared below.
    EXPECT_EQ(h.Dump().at("buildings").at(1).at("level"), 7);
    h.game().SaveCurrentLevel();
    const SaveData onDisk = h.SavedState();
    const LevelData& record = onDisk.levelData->at(0);
    EXPECT_EQ(record.buildings, saved) << "types, levels and places survive a restore and a save";
    EXPECT_EQ(record.wave, 8);
    // No enemy dies in this test, so the 12 can only come from the restored record.
    EXPECT_EQ(record.zombiesKilled, 12);
}

TEST(Game, ASaveBeforeSetUpIsIgnored) {
    // No save file, and no set-up by the harness: the test has to catch the moment when the
    // controller exists but has not loaded yet.
    BattleHarness h(std::nullopt, false);
    ASSERT_TRUE(h.RunUntil([&] { return h.world().Single<Game>() != nullptr; }));
    ASSERT_FALSE(h.world().Single<Game>()->gameLoaded);
    // The app goes to the background while the scene is still loading.
    h.app().Pause(true);
    // Both ways to save, the pause and the direct call, must leave the disk and the records in
    // memory untouched.
    h.world().Single<Game>()->SaveCurrentLevel();
    EXPECT_FALSE(h.SaveFileExists());
    EXPECT_TRUE(h.dm().data.levelData->empty());
    ASSERT_TRUE(h.RunUntil([&] { return h.world().Single<Game>()->gameLoaded; }));
    h.world().Single<Game>()->SaveCurrentLevel();
    EXPECT_TRUE(h.SaveFileExists()) << "once set up, saving works";
}

TEST(Game, RestartReloadsTheSceneAndRestoresTheLastSave) {
    BattleHarness h(SaveWithRecord(4, std::nullopt));
    // Kept only to compare addresses; the old controller is gone after the restart, so this
    // pointer must not be followed.
    Game* before = &h.game();
    // The label and the speed are changed first, so that anything carried over from the old scene
    // would show in the checks below.
    h.At(kWaveLabel).GetComponent<Label>()->SetText("changed");
    h.game().ChangeTimeScale();
    Button* restart = h.At("Canvas/LevelEnd/Panel/ButtonRestart").GetComponent<Button>();
    restart->onClick.Invoke();
    EXPECT_TRUE(h.dm().restarting);
    // All three conditions are needed: there may be no controller between the scenes, the old one
    // may still be registered, and the new one may not have finished its set-up.
    ASSERT_TRUE(h.RunUntil([&] { return h.world().Single<Game>() && h.world().Single<Game>() != before && h.world().Single<Game>()->gameLoaded; }));
    h.Frames(3);
    EXPECT_FALSE(h.dm().restarting) << "the new controller set itself up and cleared the flag";
    EXPECT_EQ(LabelText(h, kWaveLabel), "5");
    EXPECT_EQ(h.game().timeScale, 1);
    EXPECT_EQ(h.world().time().timeScale, 1.0f) << "the new battle runs at the speed it shows";
    EXPECT_EQ(h.dm().phase(), DataManager::Phase::Running);
}

TEST(Game, ASecondControllerRemovesItself) {
    BattleHarness h;
    Game* first = &h.game();
    SceneObject* extra = h.world().CreateObject("SecondController");
    extra->AddComponent<Game>();
    h.Frames(1);
    // The first controller keeps its place, and the whole object of the second is gone after one
    // frame, not just its component.
    EXPECT_EQ(h.world().Single<Game>(), first);
    EXPECT_EQ(h.world().FindByPath("SecondController"), nullptr);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(Game, WhileShownTheControllerRefreshesTheWallOnALanguageChange) {
    BattleHarness h;
    Game& game = h.game();
    EXPECT_TRUE(GameEvents::LanguageChange(h.world()).Contains(&game));
    // The hit points are put above the maximum on purpose. Only a refresh brings 140 down to 100,
    // which makes the handler's run visible.
    game.maxWallHealth = 100;
    game.wallHealth = 140;
    GameEvents::LanguageChange(h.world()).Invoke();
    EXPECT_EQ(game.wallHealth, 100) << "the wall display was refreshed, which keeps the hit points in range";
    game.gameObject().SetActive(false);
    EXPECT_FALSE(GameEvents::LanguageChange(h.world()).Contains(&game)) << "a hidden controller is no handler";
    game.gameObject().SetActive(true);
    EXPECT_TRUE(GameEvents::LanguageChange(h.world()).Contains(&game));
}

// One centred text per banner ("Wave 5"), so the pair never sits off centre.
TEST(Game, TheBannersShowTheWaveNumberEachTimeTheyAreShown) {
    BattleHarness h(SaveWithRecord(4, std::nullopt));
    SceneObject& start = h.At("Canvas/HUD/Banners/WaveStart");
    SceneObject& clear = h.At("Canvas/HUD/Banners/WaveClear");
    start.SetActive(true);
    clear.SetActive(true);
    // With a counter of 4 the start banner shows the counter plus one and the clear banner the
    // counter itself.
    EXPECT_EQ(LabelText(h, "Canvas/HUD/Banners/WaveStart/WaveStartNumber"), "Wave 5") << "the wave that starts";
    EXPECT_EQ(LabelText(h, "Canvas/HUD/Banners/WaveClear/WaveClearNumber"), "Wave 4") << "the waves cleared";
    // The texts are set when a banner is shown, so both are hidden here and shown again after the
    // counter has gone up from 4 to 5.
    start.SetActive(false);
    clear.SetActive(false);
    h.game().IncreaseQuestProgress("wave_reached", 1);
    start.SetActive(true);
    clear.SetActive(true);
    EXPECT_EQ(LabelText(h, "Canvas/HUD/Banners/WaveStart/WaveStartNumber"), "Wave 6");
    EXPECT_EQ(LabelText(h, "Canvas/HUD/Banners/WaveClear/WaveClearNumber"), "Wave 5");
}

}  // namespace
}  // namespace qm
