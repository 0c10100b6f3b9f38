/*
 * Each time it is enabled, matches its sources' mute to allowSound; without a sound manager they
 * are unmuted.
 */
#include "ui/SoundMuter.h"

#include "ui/SoundManager.h"

namespace qm {

void SoundMuter::OnEnable() {
    const bool mute = SoundManager::Instance && !SoundManager::Instance->allowSound();
    for (const Handle<AudioSource>& source : audioSources)
        if (AudioSource* s = source.Get()) s->SetMute(mute);
}

}  // namespace qm
