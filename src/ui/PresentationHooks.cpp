/*
 * Forwards each call to the sound manager, or to the game for the tutorial step, and does nothing
 * while that object is absent. The instance is looked up on every call, so no pointer is kept here
 * that a scene change could leave stale.
 */
#include "ui/PresentationHooks.h"

#include "battle/Game.h"
#include "ui/SoundManager.h"

namespace qm::PresentationHooks {

void PlayPopupOpenSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayPopupOpenSound();
}
void PlayPopupCloseSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayPopupCloseSound();
}
void PlaySideMenuCloseSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySideMenuCloseSound();
}
void MuteMusic() {
    if (SoundManager::Instance) SoundManager::Instance->MuteMusic();
}
void AllowSounds(bool allowed) {
    if (SoundManager::Instance) SoundManager::Instance->AllowSounds(allowed);
}
void AllowMusic(bool allowed) {
    if (SoundManager::Instance) SoundManager::Instance->AllowMusic(allowed);
}
void CheckForNextTutorialStep(bool onStart, float delay) {
    if (Game* game = Game::instance) game->CheckForNextTutorialStep(onStart, delay);
}

}  // namespace qm::PresentationHooks
