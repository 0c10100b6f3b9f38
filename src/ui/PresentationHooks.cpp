#include "ui/PresentationHooks.h"

namespace qm::PresentationHooks {

void PlayPopupOpenSound() {}
void PlayPopupCloseSound() {}
void PlaySideMenuCloseSound() {}
void MuteMusic() {}
void AllowSounds(bool) {}
void AllowMusic(bool) {}
void CheckForNextTutorialStep(bool, float) {}

}  // namespace qm::PresentationHooks
