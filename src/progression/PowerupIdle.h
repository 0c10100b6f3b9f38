#pragma once
// One button of the idle bar. Locked: its price, pressable when the player can afford it, opening
// the unlock dialog. Unlocked: it opens the powerup's upgrade panel.
//
// The cell is a copy of the bar's template and finds its parts by child path when it is set up.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Button;
class Image;
class Label;
struct Powerup;

class PowerupIdle : public ComponentOf<PowerupIdle> {
public:
    struct PartPaths {
        std::string stateLocked = "StateLocked";
        std::string stateUnlocked = "StateUnlocked";
        std::string textCost = "StateLocked/Price/TextCost";
        std::string iconLocked = "StateLocked/Icon";
        std::string iconUnlocked = "StateUnlocked/Icon";
    };

    ObjectRef stateLocked;
    ObjectRef stateUnlocked;
    Handle<Button> button;
    Handle<Label> textCost;
    Handle<Image> iconLocked;
    Handle<Image> iconUnlocked;
    std::string powerupType;
    PartPaths parts;

    /// The configured powerup on show, or null.
    Powerup* powerup() const;

    void Setup(const Powerup& shown);
    void CheckState();
    /// The button: the upgrade panel for an unlocked powerup, the unlock dialog for a locked one.
    void ShowDetail();

private:
    void Bind();
    bool listening_ = false;
};

}  // namespace qm
