#pragma once
// Calls the settings menu makes into the sound manager, in one place each.

namespace qm {
class World;
}

namespace qm::PresentationHooks {

/// The popup-open sound.
void PlayPopupOpenSound(World& world);
/// The popup-close sound.
void PlayPopupCloseSound(World& world);
/// Silences the music now.
void MuteMusic(World& world);
/// The saved sound switch changed: the sound manager's AllowSounds applies it; the flag is already saved.
void AllowSounds(World& world, bool allowed);
/// The saved music switch changed: the sound manager's AllowMusic applies it; the flag is already saved.
void AllowMusic(World& world, bool allowed);

}  // namespace qm::PresentationHooks
