#pragma once
// Calls the menus and popups make into the sound manager and the tutorial, in one place each.

namespace qm::PresentationHooks {

/// The popup-open sound.
void PlayPopupOpenSound();
/// The popup-close sound.
void PlayPopupCloseSound();
/// The side-menu close sound.
void PlaySideMenuCloseSound();
/// Silences the music now.
void MuteMusic();
/// The saved sound switch changed: the sound manager's AllowSounds applies it; the flag is already saved.
void AllowSounds(bool allowed);
/// The saved music switch changed: the sound manager's AllowMusic applies it; the flag is already saved.
void AllowMusic(bool allowed);
/// Game.CheckForNextTutorialStep(onStart, delay): the tutorial schedules its next step.
void CheckForNextTutorialStep(bool onStart, float delay);

}  // namespace qm::PresentationHooks
