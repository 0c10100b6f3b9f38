/*
 * Passes voice calls on to the current backend and mirrors looping voices in loops_, so that a
 * change of backend can restart them at their latest volume.
 */
#include "engine/AudioOutput.h"

#include "engine/World.h"

#include <algorithm>

namespace qm {

AudioOutput& AudioOutput::Of(World& world) { return world.System<AudioOutput>(); }

void AudioOutput::SetBackend(AudioBackend* backend) {
    AudioBackend* next = backend ? backend : &silent_;
    if (next == backend_) return;
    for (const Loop& l : loops_) backend_->Stop(l.voice);
    backend_ = next;
    // The mute comes before the restarts, so loops never sound on a muted game. They keep their
    // voice ids, so sources can still adjust and stop them.
    backend_->SetMuted(muted_);
    for (const Loop& l : loops_) backend_->Start(l.voice, l.clip, l.volume, true);
}

void AudioOutput::Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (loop) loops_.push_back(Loop{voice, clip, volume});
    backend_->Start(voice, clip, volume, loop);
}

void AudioOutput::SetVolume(uint64_t voice, float volume) {
    for (Loop& l : loops_)
        if (l.voice == voice) l.volume = volume;
    backend_->SetVolume(voice, volume);
}

void AudioOutput::Stop(uint64_t voice) {
    std::erase_if(loops_, [voice](const Loop& l) { return l.voice == voice; });
    backend_->Stop(voice);
}

}  // namespace qm
