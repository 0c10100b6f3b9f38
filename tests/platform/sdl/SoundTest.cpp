#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SoundSynth.h"
#include "platform/sdl/WavFile.h"

namespace qm {
namespace {

TEST(SoundSynthTest, EveryClipIsAudibleCleanAndOfSensibleLength) {
    const std::vector<SynthClip> clips = SoundSynth::All();
    ASSERT_EQ(clips.size(), SoundSynth::Names().size());
    std::set<std::string> names;
    for (const SynthClip& clip : clips) {
        SCOPED_TRACE(clip.name);
        EXPECT_TRUE(names.insert(clip.name).second) << "names are unique";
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
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 0.75f + 1e-4f);
    }
}

TEST(SoundSynthTest, ClipsAreDeterministicAndLookedUpByName) {
    const auto a = SoundSynth::Make("zombie_groan_2");
    const auto b = SoundSynth::Make("zombie_groan_2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, SoundSynth::Make("zombie_groan_3")->samples) << "variants differ";
    EXPECT_FALSE(SoundSynth::Make("no_such_clip"));
    // The groups the sound manager picks from have at least two members, because the last clip of a
    // group is never drawn.
    for (const char* group : {"click_", "collect_coins_", "cannon_hit_", "cannon_shot_", "cannon_trail_",
                              "building_complete_", "zombie_eat_", "zombie_explosion_", "zombie_groan_"}) {
        int members = 0;
        for (const std::string& n : SoundSynth::Names()) members += n.rfind(group, 0) == 0 ? 1 : 0;
        EXPECT_GE(members, 2) << group;
    }
}

TEST(WavFileTest, EncodesPcmThatSdlReadsBack) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, NAN};
    const std::vector<uint8_t> wav = WavFile::Encode(samples, 22050);
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &spec, &buffer, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    ASSERT_EQ(length, samples.size() * 2);
    const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, 0};  // clamped; not-a-number is silence
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(pcm[i], expected[i], 1) << i;
    SDL_FreeWAV(buffer);
}

// SDL's "dummy" driver mixes without hardware, so the mixer's channels can be watched.
class AudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    static std::vector<float> Tone(float seconds) {
        std::vector<float> s(size_t(seconds * 22050));
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i) * 0.1f);
        return s;
    }
};

TEST_F(AudioBackendTest, OneShotsStackOnTheirSourceUpToItsVoices) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    const auto clip = audio.AddClip("beep", Tone(2.0f), 22050);
    EXPECT_EQ(audio.FindClip("beep"), clip);
    EXPECT_NEAR(audio.ClipLength(clip), 2.0f, 1e-3);
    for (int i = 0; i < 3; ++i) audio.PlayOneShot(SdlAudioBackend::Tower, clip);
    EXPECT_EQ(audio.PlayingVoices(SdlAudioBackend::Tower), 3) << "each plays over the others";
    EXPECT_EQ(audio.PlayingVoices(SdlAudioBackend::Zombie), 0) << "sources are separate";
    for (int i = 0; i < 20; ++i) audio.PlayOneShot(SdlAudioBackend::Tower, clip);
    EXPECT_EQ(audio.PlayingVoices(SdlAudioBackend::Tower), SdlAudioBackend::kVoicesPerSource)
        << "the oldest gives way";
    // Unknown sources and clips are ignored.
    audio.PlayOneShot(7, clip);
    audio.PlayOneShot(SdlAudioBackend::Game, 99);
    EXPECT_EQ(audio.PlayingVoices(SdlAudioBackend::Game), 0);
}

TEST_F(AudioBackendTest, MutingSilencesWhatIsPlayingAndWhatComes) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    const auto clip = audio.AddClip("beep", Tone(2.0f), 22050);
    audio.PlayOneShot(SdlAudioBackend::Interface, clip, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio.SetSourceMuted(SdlAudioBackend::Interface, true);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    audio.PlayOneShot(SdlAudioBackend::Interface, clip);
    EXPECT_EQ(Mix_Volume(1, -1), 0);
    audio.SetSourceMuted(SdlAudioBackend::Interface, false);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "unmuting restores the shot's own volume";
}

TEST_F(AudioBackendTest, MusicTracksLoopTogetherAndSwitchByMuting) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    const auto quiet = audio.AddClip("quiet", Tone(0.2f), 22050);
    const auto battle = audio.AddClip("battle", Tone(0.2f), 22050);
    audio.StartMusic(0, quiet);
    audio.StartMusic(1, battle);
    audio.SetMusicMuted(1, true);
    const int musicChannel = SdlAudioBackend::kEffectSources * SdlAudioBackend::kVoicesPerSource;
    EXPECT_EQ(Mix_Volume(musicChannel, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(musicChannel + 1, -1), 0);
    SDL_Delay(400);  // longer than the clips: only looping keeps them going
    EXPECT_TRUE(audio.MusicPlaying(0));
    EXPECT_TRUE(audio.MusicPlaying(1)) << "a muted track keeps playing in step";
    audio.SetMusicMuted(0, true);
    audio.SetMusicMuted(1, false);
    EXPECT_TRUE(audio.MusicMuted(0));
    EXPECT_FALSE(audio.MusicMuted(1));
    EXPECT_EQ(Mix_Volume(musicChannel, -1), 0);
    EXPECT_EQ(Mix_Volume(musicChannel + 1, -1), MIX_MAX_VOLUME);
}

TEST_F(AudioBackendTest, WithoutADeviceEverythingIsAcceptedSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend audio;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.Open());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("runs silent"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line";
    EXPECT_TRUE(audio.Silent());
    EXPECT_EQ(audio.AddSynthesisedClips(), int(SoundSynth::Names().size()));
    const auto groan = audio.FindClip("zombie_groan_1");
    EXPECT_NE(groan, SdlAudioBackend::kNoClip) << "clips are known even when nothing can be heard";
    EXPECT_GT(audio.ClipLength(groan), 0.5f);
    audio.PlayOneShot(SdlAudioBackend::Zombie, groan);
    audio.StartMusic(0, audio.FindClip("music_no_swarm"));
    audio.SetMusicMuted(0, true);
    EXPECT_TRUE(audio.MusicMuted(0));
    EXPECT_FALSE(audio.MusicPlaying(0));
    EXPECT_EQ(audio.PlayingVoices(SdlAudioBackend::Zombie), 0);
}

TEST_F(AudioBackendTest, SynthesisedClipsLoadIntoTheMixer) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.AddSynthesisedClips(), int(SoundSynth::Names().size()));
    audio.PlayOneShot(SdlAudioBackend::Game, audio.FindClip("building_place"));
    EXPECT_EQ(audio.PlayingVoices(SdlAudioBackend::Game), 1);
}

}  // namespace
}  // namespace qm
