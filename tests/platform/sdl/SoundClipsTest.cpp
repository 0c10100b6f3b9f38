// The game's clip table names every synthesised sound with its real length, so a headless run
// counts voices as the window plays them.

#include <gtest/gtest.h>

#include "platform/sdl/SoundSynth.h"
#include "ui/SoundClips.h"

namespace qm {
namespace {

TEST(SoundClipsTest, TheTableMatchesTheSynthesisedClips) {
    const std::vector<SynthClip> clips = SoundSynth::All();
    ASSERT_EQ(SoundClips::All().size(), clips.size());
    for (const SynthClip& clip : clips) {
        const AudioClipPtr entry = SoundClips::Get(clip.name);
        ASSERT_NE(entry, nullptr) << clip.name;
        EXPECT_NEAR(entry->length, float(clip.samples.size()) / SoundSynth::kSampleRate, 0.001f) << clip.name;
    }
}

}  // namespace
}  // namespace qm
