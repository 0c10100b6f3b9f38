/*
 * Records voices instead of sounding them: a start goes into both a history and the list of
 * playing voices, while later volume changes and stops touch only the playing list.
 */
#include "engine/SilentAudioBackend.h"

#include <algorithm>

namespace qm {

void SilentAudioBackend::Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop) {
    Voice v{voice, clip ? clip->name : std::string(), volume, loop};
    started_.push_back(v);
    playing_.push_back(v);
}

void SilentAudioBackend::SetVolume(uint64_t voice, float volume) {
    for (Voice& v : playing_)
        if (v.id == voice) v.volume = volume;
}

void SilentAudioBackend::Stop(uint64_t voice) {
    std::erase_if(playing_, [voice](const Voice& v) { return v.id == voice; });
}

std::vector<std::string> SilentAudioBackend::AudibleClips() const {
    std::vector<std::string> out;
    // Reads starting volumes: a voice started at 0 and raised later stays out.
    for (const Voice& v : started_)
        if (v.volume > 0) out.push_back(v.clip);
    return out;
}

void SilentAudioBackend::Clear() {
    started_.clear();
    playing_.clear();
}

}  // namespace qm
