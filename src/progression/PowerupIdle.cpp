/*
 * Shows one powerup as locked or unlocked and opens the matching panel. Setup binds the parts,
 * hooks the button and fills in price and icon, then CheckState switches between the two state
 * groups. ShowDetail tests the unlock state afresh at each press, so it does not depend on what
 * the cell last showed, and reaches both panels through Game.
 */
#include "progression/PowerupIdle.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "data/Powerup.h"
#include "progression/PowerupCells.h"
#include "progression/PowerupDetail.h"
#include "progression/Powerups.h"
#include "progression/UpgradePowerup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

Powerup* PowerupIdle::powerup() const { return Powerups::Find(world(), powerupType); }

// The paths start at this cell, so each copy finds its own parts. A missing part leaves its handle
// empty, and later uses skip it.
void PowerupIdle::Bind() {
    const SceneObject& self = gameObject();
    stateLocked.Reset(self.Find(parts.stateLocked));
    stateUnlocked.Reset(self.Find(parts.stateUnlocked));
    button.Reset(self.GetComponent<Button>());
    BindPart(textCost, self, parts.textCost);
    BindPart(iconLocked, self, parts.iconLocked);
    BindPart(iconUnlocked, self, parts.iconUnlocked);
}

void PowerupIdle::Setup(const Powerup& shown) {
    // Comes before the rest, which works through these handles.
    Bind();
    powerupType = shown.powerupType;
    ListenOnce(*this, button.Get(), listening_, &PowerupIdle::ShowDetail);
    // The price is written only here; CheckState does not refresh it.
    if (Label* l = textCost.Get()) l->SetText(NumberFormat::toMoney(shown.cost, false));
    const std::string icon = Powerups::IconOf(world(), powerupType);
    if (!icon.empty())
        for (const Handle<Image>* image : {&iconLocked, &iconUnlocked})
            if (Image* i = image->Get()) i->sprite = icon;
    CheckState();
}

void PowerupIdle::CheckState() {
    const Powerup* p = powerup();
    const bool unlocked = Powerups::IsUnlocked(world(), powerupType);
    if (SceneObject* o = stateUnlocked.Get()) o->SetActive(unlocked);
    if (SceneObject* o = stateLocked.Get()) o->SetActive(!unlocked);
    // Every cell stays pressable whatever the balance: an unlocked one opens the upgrade panel, a
    // locked one its detail, which tells what it does and what it costs (its unlock button shows
    // whether the player can pay).
    if (Button* b = button.Get(); b && p) b->SetInteractable(true);
}

void PowerupIdle::ShowDetail() {
    Powerup* p = powerup();
    Game* game = world().Single<Game>();
    if (!p || !game) return;
    // An unlocked powerup without an upgrade panel opens nothing; it does not fall back to the
    // unlock dialog.
    if (Powerups::IsUnlocked(world(), powerupType)) {
        if (UpgradePowerup* panel = game->powerupUpgrade.Get()) panel->Setup(*p);
    } else if (PowerupDetail* dialog = game->powerupDetail.Get()) {
        dialog->Setup(*p);
    }
}

}  // namespace qm
