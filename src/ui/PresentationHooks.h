#pragma once
// Calls the menus and popups make into the sound manager and the tutorial, which are built apart.
// Each is the one place its caller goes through; the subsystem fills it in when it joins the game.

namespace qm::PresentationHooks {

/// The popup-open sound (the sound manager plays it; silent until it exists).
void PlayPopupOpenSound();
/// The popup-close sound (the sound manager plays it; silent until it exists).
void PlayPopupCloseSound();
/// The side-menu close sound (the sound manager plays it; silent until it exists).
void PlaySideMenuCloseSound();
/// Silences the music now (the sound manager's MuteMusic; nothing plays until it exists).
void MuteMusic();
/// The saved sound switch changed: the sound manager's AllowSounds applies it; the flag is already saved.
void AllowSounds(bool allowed);
/// The saved music switch changed: the sound manager's AllowMusic applies it; the flag is already saved.
void AllowMusic(bool allowed);
/// Game.CheckForNextTutorialStep(onStart, delay): the tutorial schedules its next step (not built yet).
void CheckForNextTutorialStep(bool onStart, float delay);

}  // namespace qm::PresentationHooks
