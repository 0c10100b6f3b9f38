#pragma once
// What the front ends implement to make sound. The audio model (AudioSource) decides what plays and
// for how long; a backend only starts, adjusts and stops voices it is told about. Every voice id is
// new. Stop may come for a voice that has already ended on its own.

#include "engine/AudioClip.h"

#include <cstdint>

namespace qm {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// `volume` is 0 to 1 and already 0 for a muted source: a muted voice keeps playing unheard.
    virtual void Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual void Stop(uint64_t voice) = 0;
    /// Silences (or brings back) everything at once, voices playing and to come, without stopping
    /// them. A backend with nothing to silence ignores it.
    virtual void SetMuted(bool) {}
};

}  // namespace qm
