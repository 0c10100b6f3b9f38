#pragma once
// One button of the battle bar. Locked: no state shown. Ready: pressing it starts its powerup for
// the powerup's duration, free of charge; the active state counts the time down, then the cooldown
// state counts its cooldown down (skipped for a cooldown of 0), and it is ready again.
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

class PowerupCell : public ComponentOf<PowerupCell> {
public:
    struct PartPaths {
        std::string stateNormal = "StateNormal";
        std::string stateActive = "StateActive";
        std::string stateCooldown = "StateCooldown";
        std::string textTime = "StateActive/TextTime";
        std::string textCooldownTime = "StateCooldown/TextCooldownTime";
        std::string iconNormal = "StateNormal/Icon";
        std::string iconActive = "StateActive/Icon";
        std::string iconCooldown = "StateCooldown/Icon";
        std::string progressFill = "StateActive/Fill";
        std::string progressFillCooldown = "StateCooldown/Fill";
    };

    ObjectRef stateNormal;
    ObjectRef stateActive;
    ObjectRef stateCooldown;
    Handle<Button> button;
    Handle<Label> textTime;
    Handle<Label> textCooldownTime;
    Handle<Image> iconNormal;
    Handle<Image> iconActive;
    Handle<Image> iconCooldown;
    Handle<Image> progressFill;
    Handle<Image> progressFillCooldown;
    std::string powerupType;
    float duration = 0;        ///< seconds of activity left
    float durationPeriod = 0;  ///< the whole activity
    float cooldown = 0;        ///< seconds of cooldown left
    float cooldownPeriod = 0;  ///< the whole cooldown
    bool isCooldown = false;
    PartPaths parts;

    /// The configured powerup on show, or null.
    Powerup* powerup() const;

    void Setup(const Powerup& shown);
    void CheckState();
    /// The button: starts the powerup when it is unlocked, ready and not acting.
    void Buy();
    void ShowTimer();
    void ShowTimerCooldown();
    /// Back to ready. A powerup still acting ends properly: its effect, shock, blasts and tower
    /// stats go with it.
    void ResetActive();
    /// "locked", "ready", "active" or "cooldown".
    std::string State() const;

    /// The timers, after all movement of the frame.
    void LateUpdate() override;

private:
    void Bind();
    bool listening_ = false;
};

}  // namespace qm
