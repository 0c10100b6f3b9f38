/*
 * Subscribes to the button and the toggle on its own object, whichever exist, and plays one click
 * sound through the sound manager for each event.
 */
#include "ui/ButtonSoundPlayer.h"
#include "engine/World.h"

#include "ui/SoundManager.h"

#include "engine/Button.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Toggle.h"

namespace qm {

void ButtonSoundPlayer::Start() {
    // The listeners hold a handle, so an event that comes after this component is gone plays
    // nothing.
    Handle<ButtonSoundPlayer> self(this);
    if (Button* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener([self] {
            if (self) self->PlaySound();
        });
    if (Toggle* toggle = gameObject().GetComponent<Toggle>())
        toggle->onValueChanged.AddListener([self](bool) {
            if (self) self->PlaySound();
        });
}

void ButtonSoundPlayer::PlaySound() const {
    SoundManager* sound = world().Single<SoundManager>();
    if (!sound) return;
    if (sideMenu)
        sound->PlaySideMenuOpenSound();
    else
        sound->PlaySimpleClick();
}

}  // namespace qm
