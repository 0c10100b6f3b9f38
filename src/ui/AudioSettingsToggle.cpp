/*
 * Links one toggle to one switch of the sound manager, inverted both ways: the switch sets the
 * toggle at start, and changes of the toggle then set the switch.
 */
#include "ui/AudioSettingsToggle.h"
#include "engine/World.h"

#include "ui/SoundManager.h"

#include "engine/SceneObject.h"

namespace qm {

void AudioSettingsToggle::Start() {
    toggle.Reset(gameObject().GetComponent<Toggle>());
    Toggle* t = toggle.Get();
    if (!t) return;
    const SoundManager* sound = world().Single<SoundManager>();
    const bool allowed = !sound || (modifySound ? sound->allowSound() : sound->allowMusic());
    // Set without notifying, so that showing the stored value does not write it back.
    t->SetIsOnWithoutNotify(!allowed);
    Handle<AudioSettingsToggle> self(this);
    t->onValueChanged.AddListener([self](bool on) {
        if (self) self->Modify(!on);
    });
}

void AudioSettingsToggle::Modify(bool allow) {
    SoundManager* sound = world().Single<SoundManager>();
    if (!sound) return;
    if (modifySound)
        sound->AllowSounds(allow);
    else
        sound->AllowMusic(allow);
}

}  // namespace qm
