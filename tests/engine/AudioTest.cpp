/*
 * Checks how audio sources start, mute, loop and stop their voices, using a SilentAudioBackend
 * that lists what plays and what was started. The fixture attaches such a backend to the world's
 * AudioOutput before each test; sources on scene objects then play into it, and the tests compare
 * its voices after running frames. The last two tests attach backends by hand to cover the
 * output's own silent backend and the switch between backends. Each attached backend is declared
 * before its world, so it is destroyed after it.
 */
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioOutput::Of(world).SetBackend(&backend); }
    AudioSource* Source(const std::string& name) {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }
    // Writes each voice as clip@volume, with the volume cut to four characters, not rounded: 0.5
    // becomes "0.500000" and then "0.50". The comparisons also depend on the order of the voices.
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (const auto& v : backend.playing())
            out.push_back(v.clip + "@" + std::to_string(v.volume).substr(0, 4));
        return out;
    }

    SilentAudioBackend backend;  // outlives the world that points to it
    World world;
    AudioClipPtr shot = AudioClip::Make("cannon_shot", 0.5f);
    AudioClipPtr quiet = AudioClip::Make("music_no_swarm", 30);
    AudioClipPtr battle = AudioClip::Make("music_spawned", 30);
};

TEST_F(AudioTest, OneShotEndsAfterItsLengthInRealTimeWhateverTheSpeed) {
    AudioSource* tower = Source("Tower");
    world.Step(1.0f / 60, 1.0f / 60);
    // At this speed one frame of 1/60 second is about 0.53 game seconds, longer than the
    // 0.5-second clip. A voice timed in game time would end in the first frame.
    world.time().timeScale = 32;
    tower->PlayOneShot(shot);
    tower->PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(tower->isPlaying());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"cannon_shot@1.00", "cannon_shot@0.50"}));
    for (int i = 0; i < 27; ++i) world.Frame(1.0 / 60);  // 0.45 real seconds, 14.4 game seconds
    EXPECT_TRUE(tower->isPlaying());
    // Four more frames make 31, about 0.517 real seconds, just past the clip's length.
    for (int i = 0; i < 4; ++i) world.Frame(1.0 / 60);
    EXPECT_FALSE(tower->isPlaying());
    EXPECT_TRUE(backend.playing().empty());
    // The started list still holds voices that have ended, so it can show that the null clip below
    // starts nothing.
    EXPECT_EQ(backend.started().size(), 2u);

    tower->PlayOneShot(nullptr);  // an empty sound group gives no clip
    EXPECT_FALSE(tower->isPlaying());
    EXPECT_EQ(backend.started().size(), 2u);
}

TEST_F(AudioTest, MutingSwitchesWhichLoopingTrackIsHeard) {
    AudioSource* calm = Source("MusicNoSwarm");
    AudioSource* swarm = Source("MusicSpawned");
    calm->clip = quiet;
    swarm->clip = battle;
    calm->loop = swarm->loop = true;
    // A muted source still starts its voice, at volume 0. Both tracks therefore run side by side
    // and a switch only swaps their volumes.
    swarm->SetMute(true);
    calm->Play();
    swarm->Play();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music_no_swarm@1.00", "music_spawned@0.00"}));

    // 2400 frames of 1/60 second are 40 seconds, against clips of 30.
    for (int i = 0; i < 60 * 40; ++i) world.Frame(1.0 / 60);  // longer than the clip: loops play on
    calm->SetMute(true);
    swarm->SetMute(false);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music_no_swarm@0.00", "music_spawned@1.00"}));
    // Reaches the voice already playing, without another Play.
    swarm->SetVolume(0.5f);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music_no_swarm@0.00", "music_spawned@0.50"}));
    EXPECT_EQ(backend.started().size(), 2u) << "muting never restarts a track";

    calm->PlayOneShot(shot);  // a muted source plays its one-shots unheard too
    EXPECT_EQ(backend.AudibleClips(), (std::vector<std::string>{"music_no_swarm"}));
}

TEST_F(AudioTest, PlayRestartsTheClipAndStopEndsEverything) {
    AudioSource* s = Source("Interface");
    s->clip = quiet;
    s->Play();
    s->PlayOneShot(shot);
    // The restarted clip is a new voice, so it is listed after the one-shot although it was first
    // played before it.
    s->Play();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"cannon_shot@1.00", "music_no_swarm@1.00"}))
        << "the clip restarted; the one-shot went on";
    // Play replaces just the clip's own voice, while Stop ends the source's one-shots as well.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(backend.playing().empty());
}

TEST_F(AudioTest, HidingStopsAndPlayOnAwakeStartsAgain) {
    AudioSource* s = Source("Music");
    s->clip = quiet;
    s->loop = true;
    s->playOnAwake = true;
    // The source was already enabled when it was added, before it had a clip or the flag. Hiding
    // and showing the object gives it a new enable, and that starts the music.
    s->gameObject().SetActive(false);
    s->gameObject().SetActive(true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"music_no_swarm@1.00"}));
    s->PlayOneShot(shot);
    s->gameObject().SetActive(false);
    EXPECT_TRUE(backend.playing().empty());
    EXPECT_FALSE(s->isPlaying());

    s->Play();  // refused while hidden
    s->PlayOneShot(shot);
    EXPECT_TRUE(backend.playing().empty());

    // Components on a template do not run, so the flag can be set in time for the copy's first
    // awakening.
    SceneObject* tmpl = world.CreateTemplate("Speaker");
    tmpl->AddComponent<AudioSource>(shot)->playOnAwake = true;
    world.Instantiate(*tmpl);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"cannon_shot@1.00"})) << "a copy plays on awaking";
}

TEST(AudioOutputTest, SilentBackendListensUntilTheFrontEndSetsOne) {
    SilentAudioBackend frontEnd;
    World world;
    AudioSource* s = world.CreateObject("Game")->AddComponent<AudioSource>();
    // No backend is set yet, so this voice goes to the output's own silent one. It stays there,
    // which is why the front end later lists just the second clip.
    s->PlayOneShot(AudioClip::Make("building_place", 0.3f));
    EXPECT_EQ(AudioOutput::Of(world).silent().AudibleClips(), (std::vector<std::string>{"building_place"}));
    AudioOutput::Of(world).SetBackend(&frontEnd);
    s->PlayOneShot(AudioClip::Make("building_upgrade", 0.3f));
    EXPECT_EQ(frontEnd.AudibleClips(), (std::vector<std::string>{"building_upgrade"}));
    AudioOutput::Of(world).SetBackend(nullptr);
    // Passing null falls back to the silent backend, so backend() still has an object to refer to.
    EXPECT_EQ(&AudioOutput::Of(world).backend(), &AudioOutput::Of(world).silent());
}

TEST(AudioOutputTest, LoopsPlayingMoveToABackendSetLater) {
    // The game boots (and starts its music) before the window opens its mixer.
    SilentAudioBackend frontEnd;
    World world;
    AudioOutput& out = AudioOutput::Of(world);
    AudioSource* music = world.CreateObject("Music")->AddComponent<AudioSource>(AudioClip::Make("music_no_swarm", 30));
    music->loop = true;
    // Muted before the move, so the volume of 0 found in the new backend shows that the source's
    // state travels with the loop.
    music->SetMute(true);
    music->Play();
    AudioSource* shots = world.CreateObject("Shots")->AddComponent<AudioSource>();
    shots->PlayOneShot(AudioClip::Make("cannon_shot", 0.5f));
    out.SetBackend(&frontEnd);
    ASSERT_EQ(frontEnd.playing().size(), 1u) << "only the loop moves over";
    EXPECT_EQ(frontEnd.playing()[0].clip, "music_no_swarm");
    EXPECT_EQ(frontEnd.playing()[0].volume, 0.0f) << "still muted";
    EXPECT_TRUE(out.silent().playing().size() == 1 && out.silent().playing()[0].clip == "cannon_shot")
        << "the loop left the silent backend, the one-shot finishes there";
    music->SetMute(false);
    EXPECT_EQ(frontEnd.playing()[0].volume, 1.0f) << "unmuting reaches the voice the new backend plays";
    out.SetBackend(nullptr);
    EXPECT_TRUE(frontEnd.playing().empty()) << "a backend going away keeps no voice";
    // The loop has come back, and no frame has run since the one-shot started, so that is still
    // listed too: two voices.
    ASSERT_EQ(out.silent().playing().size(), 2u);
    music->Stop();
    // Stop left just the one-shot, and one-shots stay where they started, so the new backend
    // begins empty.
    out.SetBackend(&frontEnd);
    EXPECT_TRUE(frontEnd.playing().empty()) << "a stopped loop does not come back";
    out.SetBackend(nullptr);
}

}  // namespace
}  // namespace qm
