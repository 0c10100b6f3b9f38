#pragma once
// The world's way to its audio backend. The front end sets its backend before anything plays and
// keeps it alive as long as the world; until then (and in tests) a silent backend listens.

#include "engine/SilentAudioBackend.h"
#include "engine/WorldSystem.h"

#include <cstdint>

namespace qm {

class World;

class AudioOutput : public WorldSystem {
public:
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    static AudioOutput& Of(World& world);

    /// nullptr goes back to the built-in silent backend. A new backend takes over the mute.
    void SetBackend(AudioBackend* backend) {
        backend_ = backend ? backend : &silent_;
        backend_->SetMuted(muted_);
    }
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

private:
    SilentAudioBackend silent_;
    AudioBackend* backend_ = &silent_;
    uint64_t nextVoice_ = 1;
    bool muted_ = false;
};

}  // namespace qm
