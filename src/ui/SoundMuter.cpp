/*
 * Sets the mute of each linked source from the manager's effects switch, and unmutes them when
 * there is no manager.
 */
#include "ui/SoundMuter.h"
#include "engine/World.h"

#include "ui/SoundManager.h"

namespace qm {

void SoundMuter::OnEnable() {
    const bool mute = world().Single<SoundManager>() && !world().Single<SoundManager>()->allowSound();
    for (const Handle<AudioSource>& source : audioSources)
        if (AudioSource* s = source.Get()) s->SetMute(mute);
}

}  // namespace qm
