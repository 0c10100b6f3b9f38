/*
 * Passes each call on to the world's SoundManager and does nothing when there is none, so callers
 * need no check of their own.
 */
#include "ui/PresentationHooks.h"
#include "engine/World.h"

#include "ui/SoundManager.h"

namespace qm::PresentationHooks {

void PlayPopupOpenSound(World& world) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->PlayPopupOpenSound();
}
void PlayPopupCloseSound(World& world) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->PlayPopupCloseSound();
}
// Mutes both tracks but leaves the saved switch alone, so a later music call can make one audible.
void MuteMusic(World& world) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->MuteMusic();
}
void AllowSounds(World& world, bool allowed) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->AllowSounds(allowed);
}
void AllowMusic(World& world, bool allowed) {
    if (world.Single<SoundManager>()) world.Single<SoundManager>()->AllowMusic(allowed);
}

}  // namespace qm::PresentationHooks
