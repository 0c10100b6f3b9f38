#pragma once
// Calls the menus and popups make into the sound manager and the tutorial, in one place each.

namespace qm {
class World;
}

namespace qm::PresentationHooks {

/// The popup-open sound.
void PlayPopupOpenSound(World& world);
/// The popup-close sound.
void PlayPopupCloseSound(World& world);
/// The side-menu close sound.
void PlaySideMenuCloseSound(World& world);
/// Silences the music now.
void MuteMusic(World& world);
/// The saved sound switch changed: the sound manager's AllowSounds applies it; the flag is already saved.
void AllowSounds(World& world, bool allowed);
/// The saved music switch changed: the sound manager's AllowMusic applies it; the flag is already saved.
void AllowMusic(World& world, bool allowed);
/// Game.CheckForNextTutorialStep(onStart, delay): the tutorial schedules its next step.
void CheckForNextTutorialStep(World& world, bool onStart, float delay);

}  // namespace qm::PresentationHooks
