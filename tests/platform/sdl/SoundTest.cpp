/*
 * Tests sound from synthesis to playback. The first tests examine raw samples from SoundSynth and
 * the bytes WavFile makes of them; the fixture tests then feed clips to SdlAudioBackend and watch
 * its voices by id. Each backend is opened first, given clips by name, and then asked to start
 * voices with ids the caller picks. The last test drives the same backend through a World and an
 * AudioSource instead of calling Start itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/World.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SoundSynth.h"
#include "platform/sdl/WavFile.h"

namespace qm {
namespace {

// Peak and loudness are checked separately. A lone spike of 0.5 in 10000 samples passes the peak
// test, but its root mean square is only 0.005 and fails the 0.01 limit.
TEST(SoundSynthTest, EveryClipIsAudibleCleanAndOfSensibleLength) {
    const std::vector<SynthClip> clips = SoundSynth::All();
    ASSERT_EQ(clips.size(), SoundSynth::Names().size());
    std::set<std::string> names;
    for (const SynthClip& clip : clips) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(names.insert(clip.name).second) << "names are unique";
        // Fatal, because the division by the sample count and back() below need at least one
        // sample.
        ASSERT_FALSE(clip.samples.empty());
        double energy = 0;
        float peak = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(std::sqrt(energy / clip.samples.size()), 0.01) << "not silent";
        const float seconds = float(clip.samples.size()) / SoundSynth::kSampleRate;
        // Loops are music and must run 8 to 30 seconds; the rest are effects, held under 2.5
        // seconds.
        if (clip.loop) {
            EXPECT_GT(seconds, 8.0f);
            EXPECT_LT(seconds, 30.0f);
        } else {
            EXPECT_LT(seconds, 2.5f) << "effects are short";
            // An effect ends quietly, so cutting it off never clicks.
            EXPECT_LT(std::fabs(clip.samples.back()), 0.02f);
        }
    }
}

TEST(SoundSynthTest, MusicLoopsJoinWithoutAClick) {
    for (const char* name : {"music_no_swarm", "music_spawned"}) {
        SCOPED_TRACE(name);
        const auto clip = SoundSynth::Make(name);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->loop);
        const auto& s = clip->samples;
        // The step across the seam is no larger than the steps inside the music.
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // When a loop wraps, the last sample is followed by the first. With a largest inner step
        // of 0.08, the seam may be at most 0.0601; the small constant leaves room for rounding.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 0.75f + 1e-4f);
    }
}

TEST(SoundSynthTest, ClipsAreDeterministicAndLookedUpByName) {
    const auto a = SoundSynth::Make("zombie_groan_2");
    const auto b = SoundSynth::Make("zombie_groan_2");
    ASSERT_TRUE(a && b);
    // Compared sample for sample with no tolerance, so any random input to the synthesis must be
    // the same on each call.
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, SoundSynth::Make("zombie_groan_3")->samples) << "variants differ";
    EXPECT_FALSE(SoundSynth::Make("no_such_clip"));
    // The groups the sound manager picks from have at least two members, because the last clip of a
    // group is never drawn.
    for (const char* group : {"click_", "collect_coins_", "cannon_hit_", "cannon_shot_", "cannon_trail_",
                              "building_complete_", "zombie_eat_", "zombie_explosion_", "zombie_groan_"}) {
        int members = 0;
        // rfind with position 0 tries only the start of the name, which makes it a prefix test.
        for (const std::string& n : SoundSynth::Names()) members += n.rfind(group, 0) == 0 ? 1 : 0;
        EXPECT_GE(members, 2) << group;
    }
}

TEST(WavFileTest, EncodesPcmThatSdlReadsBack) {
    // Covers the ordinary range, both limits, a value beyond them and one that isn't a number.
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, NAN};
    const std::vector<uint8_t> wav = WavFile::Encode(samples, 22050);
    // A 44-byte header and two bytes per sample: 58 bytes for these seven.
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself. SDL_RWFromConstMem doesn't copy, so wav has to
    // outlive the load.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &format, &buffer, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(format.freq, 22050);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    // The length is in bytes, 14 here; the loop below relies on it to stay within the buffer.
    ASSERT_EQ(length, samples.size() * 2);
    const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, 0};  // clamped; not-a-number is silence
    // Half scale is 16383.5, so a tolerance of 1 accepts either way of rounding it.
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(pcm[i], expected[i], 1) << i;
    SDL_FreeWAV(buffer);
}

// SDL's "dummy" driver mixes without hardware, so the mixer's channels can be watched.
class AudioBackendTest : public ::testing::Test {
protected:
    // SDL reads the variable when audio is opened, so it must be set before a test calls Open.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // A sine at half amplitude, advancing 0.1 radian per sample, about 351 Hz at 22050 samples per
    // second. The count is cut to a whole number: 0.05 seconds gives 1102 samples.
    static std::vector<float> Tone(float seconds) {
        std::vector<float> s(size_t(seconds * 22050));
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i) * 0.1f);
        return s;
    }
};

TEST_F(AudioBackendTest, EveryVoiceGetsItsOwnChannelUntilTheyRunOut) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    audio.AddClip("beep", Tone(3.0f), 22050);
    audio.AddClip("loop", Tone(0.2f), 22050);
    const AudioClipPtr beep = audio.MakeClip("beep"), loop = audio.MakeClip("loop");
    ASSERT_TRUE(beep && loop);
    EXPECT_NEAR(beep->length, 3.0f, 1e-3);
    audio.Start(1, loop, 1.0f, true);
    // Voices 2 to 4 join the loop, making four. The beep lasts three seconds, so none ends by
    // itself during the test.
    for (uint64_t v = 2; v <= 4; ++v) audio.Start(v, beep, 0.5f, false);
    EXPECT_EQ(audio.PlayingVoices(), 4) << "one-shots play over each other";
    EXPECT_NEAR(*audio.VoiceVolume(3), 0.5f, 0.01f);
    // Starts kChannels more voices on top of the four, so four one-shots must give way. The newest
    // id is 4 + kChannels, and it must be among those playing.
    for (uint64_t v = 5; v < 5 + SdlAudioBackend::kChannels; ++v) audio.Start(v, beep, 1.0f, false);
    EXPECT_EQ(audio.PlayingVoices(), SdlAudioBackend::kChannels);
    EXPECT_FALSE(audio.VoiceVolume(2)) << "the oldest one-shot gave way";
    EXPECT_TRUE(audio.VoiceVolume(1)) << "a loop outlasts one-shots";
    EXPECT_TRUE(audio.VoiceVolume(4 + SdlAudioBackend::kChannels));
    SDL_Delay(400);  // longer than the loop's clip: only looping keeps it going
    EXPECT_TRUE(audio.VoiceVolume(1));
}

TEST_F(AudioBackendTest, MutedVoicesPlayUnheardAndStopIsSafeTwice) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    audio.AddClip("music", Tone(0.3f), 22050);
    const AudioClipPtr music = audio.MakeClip("music");
    audio.Start(10, music, 0.0f, true);  // the battle track, muted
    audio.Start(11, music, 0.8f, true);  // the quiet track
    EXPECT_EQ(*audio.VoiceVolume(10), 0.0f);
    EXPECT_EQ(audio.PlayingVoices(), 2) << "a muted track keeps playing in step";
    // The volumes are swapped in place, without a restart. SDL_mixer counts volume in 128 steps,
    // so 0.8 may read back as 102/128, about 0.797; zero is exact.
    audio.SetVolume(10, 0.8f);
    audio.SetVolume(11, 0.0f);
    EXPECT_NEAR(*audio.VoiceVolume(10), 0.8f, 0.01f);
    EXPECT_EQ(*audio.VoiceVolume(11), 0.0f);
    audio.Stop(10);
    EXPECT_FALSE(audio.VoiceVolume(10));
    // A voice already stopped, a volume change for it and an id that was never started are all
    // ignored. Voice 11, now muted, is the one still counted.
    audio.Stop(10);
    audio.SetVolume(10, 1.0f);
    audio.Stop(999);
    EXPECT_EQ(audio.PlayingVoices(), 1);
}

TEST_F(AudioBackendTest, AnEndedVoiceLeavesItsChannelToOthers) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    audio.AddClip("tick", Tone(0.05f), 22050);
    audio.AddClip("long", Tone(2.0f), 22050);
    audio.Start(1, audio.MakeClip("tick"), 1.0f, false);
    // Six times the clip's 0.05 seconds, leaving the driver ample time to finish it.
    SDL_Delay(300);
    EXPECT_FALSE(audio.VoiceVolume(1)) << "ended on its own";
    audio.Start(2, audio.MakeClip("long"), 1.0f, false);
    audio.Stop(1);  // late stop of the ended voice must not cut the new one
    EXPECT_TRUE(audio.VoiceVolume(2));
}

TEST_F(AudioBackendTest, UnknownClipsAreReportedOnceAndPlayNothing) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_FALSE(audio.MakeClip("no_such_sound"));
    testing::internal::CaptureStderr();
    // These clips have a name and a length, but the backend was given no samples for them. Two
    // starts must log one line, and the null clip adds neither a line nor a voice.
    audio.Start(1, AudioClip::Make("no_such_sound", 1), 1.0f, false);
    audio.Start(2, AudioClip::Make("no_such_sound", 1), 1.0f, false);
    audio.Start(3, nullptr, 1.0f, false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("no_such_sound"), std::string::npos);
    EXPECT_EQ(audio.PlayingVoices(), 0);
}

TEST_F(AudioBackendTest, WithoutADeviceEverythingIsAcceptedSilently) {
    // Replaces the driver SetUp chose, so Open fails; TearDown still clears the variable.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend audio;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.Open());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("runs silent"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line";
    EXPECT_TRUE(audio.Silent());
    // The silent backend still registers clips and returns the full count, so callers needn't
    // treat it differently.
    EXPECT_EQ(audio.AddSynthesisedClips(), int(SoundSynth::Names().size()));
    const AudioClipPtr groan = audio.MakeClip("zombie_groan_1");
    ASSERT_TRUE(groan) << "clips are known even when nothing can be heard";
    EXPECT_GT(groan->length, 0.5f);
    audio.Start(1, groan, 1.0f, false);
    audio.SetVolume(1, 0.5f);
    audio.Stop(1);
    EXPECT_FALSE(audio.VoiceVolume(1));
    EXPECT_EQ(audio.PlayingVoices(), 0);
}

TEST_F(AudioBackendTest, SynthesisedClipsPlayThroughTheAudioModel) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.AddSynthesisedClips(), int(SoundSynth::Names().size()));
    World world;
    // From here the source's calls reach the backend through the world's AudioOutput, not
    // directly.
    AudioOutput::Of(world).SetBackend(&audio);
    SceneObject* music = world.CreateObject("Music");
    auto* source = music->AddComponent<AudioSource>(audio.MakeClip("music_no_swarm"));
    source->loop = true;
    source->Play();
    // The one-shot gets a voice of its own beside the looping music, hence two.
    source->PlayOneShot(audio.MakeClip("building_place"));
    EXPECT_EQ(audio.PlayingVoices(), 2);
    source->SetMute(true);
    EXPECT_EQ(audio.PlayingVoices(), 2) << "muted, still playing";
    music->SetActive(false);
    EXPECT_EQ(audio.PlayingVoices(), 0) << "hiding the source stops it";
    // Detached while both are still alive, so the world no longer refers to the backend when they
    // are destroyed.
    AudioOutput::Of(world).SetBackend(nullptr);
}

}  // namespace
}  // namespace qm
