#pragma once
// Keyboard shortcuts for the controls on screen. A key taps its control through the pointer
// routing, exactly as a click would, so a shortcut can do nothing that the mouse could not.
//   space   start the wave          t   step the game speed          escape   close the top popup
//   home    frame the whole base again (as a double click on empty ground)
//   p       pause or resume (the pause screen)   m   mute or unmute all sound

#include <string>

namespace qm {

class PointerRouter;
class World;

class KeyBindings {
public:
    KeyBindings(World& world, PointerRouter& pointer) : world_(world), pointer_(pointer) {}

    /// True when the key is bound; a bound key whose control is hidden does nothing.
    bool Press(const std::string& key);
    /// What losing the window's focus does: the game pauses (nothing when it is not running).
    void PauseForFocusLoss();

private:
    void TapPath(const std::string& path);
    void CloseTopPopup();
    void ResetView();

    World& world_;
    PointerRouter& pointer_;
};

}  // namespace qm
