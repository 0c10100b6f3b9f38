#pragma once
// The unlock dialog of a locked powerup: its name, description, timing and price, and the button
// that unlocks it for coins.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Image;
class Label;
struct Powerup;

class PowerupDetail : public ComponentOf<PowerupDetail> {
public:
    std::string powerupType;
    Handle<Label> textTitle;
    Handle<Label> textDesc;
    Handle<Label> textCost;
    Handle<Label> textCooldown;
    Handle<Label> textDuration;
    ObjectRef buttonUnlock;
    Handle<Image> icon;
    ObjectRef duration;  ///< the group of the duration line

    template <typename V>
    static void Fields(V& v) {
        v.Link("textTitle", &PowerupDetail::textTitle);
        v.Link("textDesc", &PowerupDetail::textDesc);
        v.Link("textCost", &PowerupDetail::textCost);
        v.Link("textCooldown", &PowerupDetail::textCooldown);
        v.Link("textDuration", &PowerupDetail::textDuration);
        v.Link("buttonUnlock", &PowerupDetail::buttonUnlock);
        v.Link("icon", &PowerupDetail::icon);
        v.Link("duration", &PowerupDetail::duration);
    }

    /// The configured powerup on show, or null.
    Powerup* powerup() const;

    /// Fills the dialog for the powerup and shows it.
    void Setup(const Powerup& shown);
    /// The unlock button: hidden once unlocked, pressable when the player can afford the price.
    void CheckState();
    /// Unlocks the powerup for its price: nothing when it is unlocked already or not affordable.
    void Buy();

    /// Shown: the popup-open sound.
    void OnEnable() override;
};

}  // namespace qm
