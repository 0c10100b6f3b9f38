/*
 * Applies the switch on enable only; without a sound manager the source is unmuted.
 */
#include "ui/CheckSound.h"
#include "engine/World.h"

#include "ui/SoundManager.h"

namespace qm {

void CheckSound::OnEnable() {
    if (AudioSource* s = audioSource.Get())
        s->SetMute(world().Single<SoundManager>() && !world().Single<SoundManager>()->allowSound());
}

}  // namespace qm
