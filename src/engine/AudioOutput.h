#pragma once
// The world's way to its audio backend. Until the front end sets its backend (and in tests) a silent
// backend listens. Sources play through here, so the looping voices already playing (the music) move
// to a backend set later: the game may boot before the window opens its mixer.

#include "engine/SilentAudioBackend.h"
#include "engine/WorldSystem.h"

#include <cstdint>
#include <vector>

namespace qm {

class World;

class AudioOutput : public WorldSystem {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    static AudioOutput& Of(World& world);

    /// nullptr goes back to the built-in silent backend. Loops playing go on on the new backend
    /// from their start; one-shots finish (or not) where they began. A new backend takes over the mute.
    void SetBackend(AudioBackend* backend);
    /// The player's mute of all sound (the M key); the sound settings stay as they are.
    void SetMuted(bool muted) {
        muted_ = muted;
        backend_->SetMuted(muted);
    }
    bool muted() const { return muted_; }
    AudioBackend& backend() { return *backend_; }
    /// The built-in backend, which records what played while no other was set.
    SilentAudioBackend& silent() { return silent_; }
    uint64_t NewVoice() { return nextVoice_++; }

    void Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop);
    void SetVolume(uint64_t voice, float volume);
    void Stop(uint64_t voice);

private:
    struct Loop {
        uint64_t voice;
        AudioClipPtr clip;
        float volume;
    };
    SilentAudioBackend silent_;
    AudioBackend* backend_ = &silent_;
    uint64_t nextVoice_ = 1;
    bool muted_ = false;
    std::vector<Loop> loops_;
};

}  // namespace qm
