#pragma once
// The game's sounds, made in code at start-up: interface clicks and chimes, coins, shots, hits,
// zombie groans, chomps and explosions, and the two music loops (quiet and battle). Every clip is
// deterministic, so a run sounds the same each time and tests can check the clips.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct SynthClip {
    std::string name;
    std::vector<float> samples;  ///< mono, in [-1, 1], at SoundSynth::kSampleRate
    bool loop = false;           ///< a music loop: its end runs seamlessly into its start
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    /// Names of every clip, effects first, then "music_no_swarm" and "music_spawned".
    static const std::vector<std::string>& Names();
    /// One clip by name; nothing for an unknown name.
    static std::optional<SynthClip> Make(std::string_view name);
    static std::vector<SynthClip> All();
};

}  // namespace qm
