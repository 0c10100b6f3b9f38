/*
 * Runs one powerup's press, activity and cooldown. Setup binds the parts, stores the type and
 * hooks the button to Buy, which starts the powerup through Game and sets the timer that
 * LateUpdate counts down. The activity flag lives on the configured Powerup, looked up by type at
 * each use, while the cooldown flag and the timers live in the cell. State combines the two, so
 * CheckState must follow a change of either.
 */
#include "progression/PowerupCell.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "data/Powerup.h"
#include "progression/PowerupCells.h"
#include "progression/Powerups.h"
#include "services/AnalyticsManager.h"
#include "battle/SoundCues.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Time.h"

#include <cmath>

namespace qm {
namespace {

void SetShown(const ObjectRef& group, bool shown) {
    if (SceneObject* o = group.Get()) o->SetActive(shown);
}

void ShowIcon(const Handle<Image>& image, const std::string& icon) {
    if (Image* i = image.Get(); i && !icon.empty()) i->sprite = icon;
}

/// The time left as the cell writes it: whole seconds.
void ShowCountdown(const Handle<Label>& text, const Handle<Image>& fill, float left, float period) {
    // At 0 the text and fill keep their last values; a NaN time stops here too.
    if (!(left > 0)) return;
    if (Label* l = text.Get()) l->SetText(NumberFormat::toTime(std::trunc(left), false));
    // With 3 of 12 seconds left the fill is 0.25; a period of 0 gives an empty fill instead of a
    // division by zero.
    if (Image* i = fill.Get()) i->SetFillAmount(period > 0 ? left / period : 0);
}

}  // namespace

Powerup* PowerupCell::powerup() const { return Powerups::Find(world(), powerupType); }

void PowerupCell::Bind() {
    const SceneObject& self = gameObject();
    stateNormal.Reset(self.Find(parts.stateNormal));
    stateActive.Reset(self.Find(parts.stateActive));
    stateCooldown.Reset(self.Find(parts.stateCooldown));
    button.Reset(self.GetComponent<Button>());
    BindPart(textTime, self, parts.textTime);
    BindPart(textCooldownTime, self, parts.textCooldownTime);
    BindPart(iconNormal, self, parts.iconNormal);
    BindPart(iconActive, self, parts.iconActive);
    BindPart(iconCooldown, self, parts.iconCooldown);
    BindPart(progressFill, self, parts.progressFill);
    BindPart(progressFillCooldown, self, parts.progressFillCooldown);
}

void PowerupCell::Setup(const Powerup& shown) {
    // Comes first, since the listener and the icons below go through the handles it sets.
    Bind();
    powerupType = shown.powerupType;
    ListenOnce(*this, button.Get(), listening_, &PowerupCell::Buy);
    const std::string icon = Powerups::IconOf(world(), powerupType);
    for (const Handle<Image>* image : {&iconNormal, &iconActive, &iconCooldown, &progressFill}) ShowIcon(*image, icon);
    CheckState();
}

// A powerup missing from the configuration counts as locked, and activity outranks cooldown.
std::string PowerupCell::State() const {
    const Powerup* p = powerup();
    if (!p || !Powerups::IsUnlocked(world(), powerupType)) return "locked";
    if (p->isActive) return "active";
    return isCooldown ? "cooldown" : "ready";
}

void PowerupCell::CheckState() {
    const std::string state = State();
    SetShown(stateNormal, state == "ready");
    SetShown(stateActive, state == "active");
    SetShown(stateCooldown, state == "cooldown");
}

void PowerupCell::Buy() {
    Powerup* p = powerup();
    if (!p || !Powerups::IsUnlocked(world(), powerupType) || isCooldown || p->isActive) return;
    Game* game = world().Single<Game>();
    if (!game) return;
    game->ActivatePowerup(*p);
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayGemsSpendSound();
    if (AnalyticsManager* analytics = world().Single<AnalyticsManager>()) analytics->LogEvent("powerup", powerupType, 0);
    duration = durationPeriod = Powerups::Duration(world(), *p);
    // Only the full length is noted here, for the fill; the cooldown itself starts when the
    // activity ends.
    cooldownPeriod = Powerups::Cooldown(world(), *p);
    CheckState();
    ShowTimer();
}

void PowerupCell::LateUpdate() {
    Powerup* p = powerup();
    if (!p) return;
    const float dt = static_cast<float>(time().deltaTime);
    if (p->isActive) {
        duration -= dt;
        if (duration <= 0) {
            // The overshoot is dropped: 0.01 s left less a 0.016 s frame gives -0.006, and the
            // cooldown still starts at its full length.
            duration = 0;
            if (Game* game = world().Single<Game>()) game->DeactivatePowerup(*p);
            cooldown = Powerups::Cooldown(world(), *p);
            // Raised before CheckState, which would otherwise show the cell as ready. A cooldown
            // of 0 leaves it down.
            if (cooldown > 0) isCooldown = true;
            CheckState();
        }
        ShowTimer();
    } else if (cooldown > 0) {
        cooldown -= dt;
        if (cooldown <= 0) {
            cooldown = 0;
            isCooldown = false;
            CheckState();
        }
        ShowTimerCooldown();
    }
}

void PowerupCell::ShowTimer() { ShowCountdown(textTime, progressFill, duration, durationPeriod); }

void PowerupCell::ShowTimerCooldown() {
    ShowCountdown(textCooldownTime, progressFillCooldown, cooldown, cooldownPeriod);
}

// Only without a Game is the active flag simply cleared. The zeroed timers leave LateUpdate
// nothing to count.
void PowerupCell::ResetActive() {
    if (Powerup* p = powerup(); p && p->isActive) {
        if (Game* game = world().Single<Game>())
            game->EndPowerupEarly(*p);
        else
            p->isActive = false;
    }
    isCooldown = false;
    duration = 0;
    cooldown = 0;
    CheckState();
}

}  // namespace qm
