#pragma once
// Plays nothing and remembers what would have played: the headless front end's backend and the
// tests' witness.

#include "engine/AudioBackend.h"

#include <string>
#include <vector>

namespace qm {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        uint64_t id = 0;
        std::string clip;
        float volume = 0;
        bool loop = false;
    };

    void Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override;

    /// Every voice ever started, in order, with the volume it started at.
    const std::vector<Voice>& started() const { return started_; }
    /// The voices playing now, with their current volume.
    const std::vector<Voice>& playing() const { return playing_; }
    /// Names of the clips started so far that could be heard when they started.
    std::vector<std::string> AudibleClips() const;
    void Clear();

private:
    std::vector<Voice> started_;
    std::vector<Voice> playing_;
};

}  // namespace qm
