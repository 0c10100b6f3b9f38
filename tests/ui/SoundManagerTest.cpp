// The sound manager in the real app: the groan limit and its real-time release, sound off, the
// music following the zombies on the field, the clip choice and the small sound components.

#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "enemies/EnemySpawner.h"
#include "ui/AudioSettingsToggle.h"
#include "ui/SoundManager.h"

#include "engine/AudioOutput.h"
#include "engine/Toggle.h"

#include <numeric>
#include <set>

namespace qm {
namespace {

// Sums over all clips whose name starts with the prefix, so the result does not depend on which
// clip of a group was picked. rfind from position 0 can match at the start alone, which makes it a
// prefix test.
int Total(const SoundManager& s, const std::string& prefix) {
    int n = 0;
    for (const auto& [clip, count] : s.played())
        if (clip.rfind(prefix, 0) == 0) n += count;
    return n;
}

class SoundManagerTest : public ::testing::Test {
protected:
    test::BattleHarness h;
    // Looked up on each call and not kept, because a scene change replaces the spawner and would
    // leave a stored reference dangling. Both lookups need the component to exist.
    SoundManager& sound() { return *h.world().Single<SoundManager>(); }
    EnemySpawner& spawner() { return *h.world().Single<EnemySpawner>(); }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 4.8 gives 288 frames. The
    // game's time scale plays no part in it.
    void RealSeconds(double seconds) { h.Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST(SoundGroanLimit, FollowsTheZombiesOnTheFieldAtEachBoundary) {
    const struct {
        int enemyCount;
        int limit;
    } cases[] = {{0, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {13, 3}, {14, 4}, {26, 4}, {27, 6}, {150, 6}};
    for (const auto& c : cases) EXPECT_EQ(SoundManager::GroanLimitFor(c.enemyCount), c.limit) << c.enemyCount;
}

TEST_F(SoundManagerTest, ASeventhGroanWithinFiveRealSecondsIsDroppedWhateverTheGameSpeed) {
    spawner().enemyCount = 30;
    h.world().time().timeScale = 32;  // scaled waits would release the counter 32 times too early
    // Thirty zombies allow six groans, so the seventh call is dropped without being counted.
    for (int i = 0; i < 7; ++i) sound().PlayZombieGroan();
    EXPECT_EQ(sound().playingGroans, 6);
    EXPECT_EQ(Total(sound(), "zombie_groan"), 6);
    // At this time scale 4.8 real seconds are over 150 seconds of game time, so a release tied to
    // game time would be long past.
    RealSeconds(4.8);
    sound().PlayZombieGroan();
    EXPECT_EQ(Total(sound(), "zombie_groan"), 6);
    // Brings the total to 5.2 seconds, past the limit of five, so all six are released together.
    RealSeconds(0.4);
    EXPECT_EQ(sound().playingGroans, 0);
    sound().PlayZombieGroan();
    EXPECT_EQ(Total(sound(), "zombie_groan"), 7);
}

TEST_F(SoundManagerTest, WithThreeZombiesOneGroanAtATime) {
    spawner().enemyCount = 3;
    sound().PlayZombieGroan();
    sound().PlayZombieGroan();
    EXPECT_EQ(Total(sound(), "zombie_groan"), 1);
    EXPECT_EQ(sound().playingGroans, 1);
}

TEST_F(SoundManagerTest, CountersAreReleasedAcrossASceneChange) {
    spawner().enemyCount = 30;
    for (int i = 0; i < 3; ++i) sound().PlayZombieGroan();
    sound().PlayZombieEat();
    h.game().RestartLevel();  // the game scene and its spawner go; the manager stays
    // The game is looked up again on each try and tested for null, since the old one goes with its
    // scene.
    ASSERT_TRUE(h.RunUntil([&] { return h.world().Single<Game>() && h.world().Single<Game>()->gameLoaded; }));
    EXPECT_EQ(sound().playingGroans, 3);
    // Longer than both waits, so the groans and the eating sound must have been released whatever
    // time the reload took.
    RealSeconds(5.2);
    EXPECT_EQ(sound().playingGroans, 0);
    EXPECT_EQ(sound().playingEat, 0);
}

TEST_F(SoundManagerTest, AtMostTwoEatingSoundsForTwoRealSeconds) {
    for (int i = 0; i < 3; ++i) sound().PlayZombieEat();
    EXPECT_EQ(Total(sound(), "zombie_eat"), 2);
    RealSeconds(2.1);
    EXPECT_EQ(sound().playingEat, 0);
    sound().PlayZombieEat();
    EXPECT_EQ(Total(sound(), "zombie_eat"), 3);
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNothingIsCounted) {
    const SilentAudioBackend& backend = AudioOutput::Of(h.world()).silent();
    // The battle may have made sounds already, so the test compares with these values instead of
    // zero. playedBefore is a copy and does not change with the manager.
    const size_t startedBefore = backend.started().size();
    const auto playedBefore = sound().played();
    sound().AllowSounds(false);
    EXPECT_FALSE(h.dm().data.allowSound);
    // Raises the groan limit to six, so that a silent groan is due to the setting and not to the
    // limit.
    spawner().enemyCount = 30;
    using Op = void (SoundManager::*)();
    // The list is called twice, first with sound off and then with it on. Adding an operation here
    // means raising the expected 25 below as well.
    const Op ops[] = {&SoundManager::PlaySimpleClick,          &SoundManager::PlayPopupOpenSound,
                      &SoundManager::PlayPopupCloseSound,      &SoundManager::PlaySideMenuOpenSound,
                      &SoundManager::PlaySideMenuCloseSound,   &SoundManager::PlayGemsCollectedSound,
                      &SoundManager::PlayCoinsCollectedSound,  &SoundManager::PlayGemsSpendSound,
                      &SoundManager::PlayCoinsCollectedMapSound, &SoundManager::PlayCoinsSpendSound,
                      &SoundManager::PlayBuildingCompleteSound, &SoundManager::PlayBuildingDestroySound,
                      &SoundManager::PlayBuildingPickupSound,  &SoundManager::PlayBuildingPlaceSound,
                      &SoundManager::PlayBuildingUpgradeSound, &SoundManager::PlayDefeatSound,
                      &SoundManager::PlayRefillSound,          &SoundManager::PlayCannonHitSound,
                      &SoundManager::PlayCannonShotSound,      &SoundManager::PlayCannonTrailSound,
                      &SoundManager::CallZombies,              &SoundManager::PlayZombieDropGem,
                      &SoundManager::PlayZombieExplosion,      &SoundManager::PlayZombieGroan,
                      &SoundManager::PlayZombieEat};
    for (Op op : ops) (sound().*op)();
    EXPECT_EQ(backend.started().size(), startedBefore);
    EXPECT_EQ(sound().played(), playedBefore);
    EXPECT_EQ(sound().playingGroans, 0);
    EXPECT_EQ(sound().playingEat, 0);

    sound().AllowSounds(true);
    for (Op op : ops) (sound().*op)();
    // Every operation has its clip: all 25 play once sound is back on.
    int played = 0;
    // Counts what was added since the snapshot. A clip that had not been played before is absent
    // from it, and at() would throw, hence the check with count().
    for (const auto& [clip, count] : sound().played()) played += count - (playedBefore.count(clip) ? playedBefore.at(clip) : 0);
    EXPECT_EQ(played, 25);
}

TEST_F(SoundManagerTest, TheMusicFollowsTheZombiesOnTheField) {
    EXPECT_STREQ(sound().music(), "noSpawn");
    spawner().enemyCount = 1;
    // Eight frames are about 0.13 s at normal speed, enough for one check to fall among them.
    h.Frames(8);  // the music check runs every 0.1 s of game time
    EXPECT_STREQ(sound().music(), "spawn");
    spawner().enemyCount = 0;
    h.Frames(8);
    EXPECT_STREQ(sound().music(), "noSpawn");
}

TEST_F(SoundManagerTest, MusicOffMutesBothTracksAndOnAgainComesBackAtOnce) {
    spawner().enemyCount = 5;
    h.Frames(8);
    sound().AllowMusic(false);
    EXPECT_STREQ(sound().music(), "none");
    h.Frames(8);
    EXPECT_STREQ(sound().music(), "none");  // the battle's check keeps it off
    sound().AllowMusic(true);
    // Switching music on restores the calm track at once, even with five zombies on the field; the
    // next check then changes it to the battle track.
    EXPECT_STREQ(sound().music(), "noSpawn");
    h.Frames(8);
    EXPECT_STREQ(sound().music(), "spawn");
}

TEST_F(SoundManagerTest, EveryClipOfAGroupCanBeChosen) {
    SoundManager::ClipGroup two{AudioClip::Make("a", 1), AudioClip::Make("b", 1)};
    std::set<std::string> seen;
    // If both clips are equally likely, 64 draws miss one of them with a chance of 1 in 2 to the
    // power of 63, so the random choice does not make the test unsteady.
    for (int i = 0; i < 64; ++i) seen.insert(sound().GetRandomClip(two)->name);
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(sound().GetRandomClip({two.front()})->name, "a");
    // An empty group gives null, so the result has to be tested before use where a group may be
    // empty.
    EXPECT_EQ(sound().GetRandomClip({}), nullptr);
}

TEST_F(SoundManagerTest, ASettingsToggleIsOnWhenMutedAndSwitchesTheSetting) {
    // The toggle shows "muted", the reverse of the saved "allowed" flag. The member pointer lets
    // one loop body check both settings.
    const struct {
        bool modifySound;
        bool SaveData::*setting;
    } cases[] = {{true, &SaveData::allowSound}, {false, &SaveData::allowMusic}};
    for (const auto& c : cases) {
        h.dm().data.*c.setting = false;
        SceneObject* o = h.world().CreateObject("AudioToggle");
        Toggle* toggle = o->AddComponent<Toggle>();
        // Set before the first frame runs, so the component already knows which setting it stands
        // for when the toggle's state is checked.
        o->AddComponent<AudioSettingsToggle>()->modifySound = c.modifySound;
        h.Frames(1);
        EXPECT_TRUE(toggle->isOn()) << c.modifySound;
        toggle->SetIsOn(false);
        EXPECT_TRUE(h.dm().data.*c.setting) << c.modifySound;
        toggle->SetIsOn(true);
        EXPECT_FALSE(h.dm().data.*c.setting) << c.modifySound;
    }
    // The last case left music switched off, and the manager itself is silent, so the toggle
    // reaches the playing tracks and not just the saved flag.
    EXPECT_STREQ(sound().music(), "none");
}

TEST(SoundManagerStart, BothMusicTracksAreSilentBeforeABattle) {
    // Built with these arguments the harness stays on the loading screen, which the scene name
    // below confirms.
    test::BattleHarness h(std::nullopt, false);
    h.Frames(3);
    ASSERT_NE(h.world().Single<SoundManager>(), nullptr);
    EXPECT_EQ(h.world().sceneName(), "LoadingScreen");
    EXPECT_STREQ(h.world().Single<SoundManager>()->music(), "none");
    // Both loops run, unheard, so that each is in step when it is unmuted.
    int loops = 0;
    // Adds one for each voice that loops at volume zero; the condition converts to 1 or 0.
    for (const auto& v : AudioOutput::Of(h.world()).silent().playing()) loops += v.loop && v.volume == 0;
    EXPECT_EQ(loops, 2);
}

}  // namespace
}  // namespace qm
