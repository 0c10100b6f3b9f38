/*
 * Applies the sound setting to the source when shown; without a SoundManager the source is
 * unmuted.
 */
#include "ui/CheckSound.h"

#include "ui/SoundManager.h"

namespace qm {

void CheckSound::OnEnable() {
    if (AudioSource* s = audioSource.Get())
        s->SetMute(SoundManager::Instance && !SoundManager::Instance->allowSound());
}

}  // namespace qm
