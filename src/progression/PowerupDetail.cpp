/*
 * Fills and runs the unlock dialog. Setup writes the powerup's texts, shows the object and calls
 * CheckState, which matches the button to the unlock state and the balance. Buy tests both again,
 * records the unlock, takes the coins, closes the dialog and has the two bars update. The powerup
 * is kept by type and looked up at each use, so both methods do nothing once it cannot be found.
 */
#include "progression/PowerupDetail.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "data/Powerup.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "battle/ClosePopup.h"
#include "data/Localization.h"
#include "battle/SoundCues.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

Powerup* PowerupDetail::powerup() const { return Powerups::Find(world(), powerupType); }

void PowerupDetail::OnEnable() {
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayPopupOpenSound();
}

void PowerupDetail::Setup(const Powerup& shown) {
    powerupType = shown.powerupType;
    // The configuration's texts are shown in the player's language, as the upgrade panel shows them.
    if (Label* l = textTitle.Get()) l->SetText(Tr(shown.powerupName));
    if (Label* l = textDesc.Get()) l->SetText(Tr(shown.powerupDesc));
    if (Label* l = textCost.Get()) l->SetText(NumberFormat::toMoney(shown.cost, false));
    if (Label* l = textCooldown.Get()) l->SetText(NumberFormat::toTime(Powerups::Cooldown(world(), shown), false));
    const float seconds = Powerups::Duration(world(), shown);
    // A powerup without a duration hides the whole line instead of showing a zero time.
    if (SceneObject* group = duration.Get()) group->SetActive(seconds > 0);
    if (seconds > 0)
        if (Label* l = textDuration.Get()) l->SetText(NumberFormat::toTime(seconds, false));
    const std::string picture = Powerups::IconOf(world(), powerupType);
    // Without a configured icon the image keeps the sprite it has.
    if (Image* i = icon.Get(); i && !picture.empty()) i->sprite = picture;
    // Must come before CheckState, which returns at once while the object is inactive in the
    // hierarchy.
    gameObject().SetActive(true);
    CheckState();
}

void PowerupDetail::CheckState() {
    if (!gameObject().activeInHierarchy()) return;
    SceneObject* unlock = buttonUnlock.Get();
    const Powerup* p = powerup();
    const DataManager* dm = world().Single<DataManager>();
    if (!unlock || !p || !dm) return;
    const bool unlocked = Powerups::IsUnlocked(world(), powerupType);
    unlock->SetActive(!unlocked);
    // An exact balance is enough: 100 coins can pay a price of 100, 99 cannot.
    if (Button* b = unlock->GetComponent<Button>(); b && !unlocked) b->SetInteractable(dm->data.money >= p->cost);
}

void PowerupDetail::Buy() {
    DataManager* dm = world().Single<DataManager>();
    Game* game = world().Single<Game>();
    const Powerup* p = powerup();
    if (!dm || !game || !p) return;
    // Keeps a repeated press from listing the type twice and charging again.
    if (dm->data.money < p->cost || Powerups::IsUnlocked(world(), powerupType)) return;
    // Recorded first, so that the save the spend makes holds the unlock with the coins it cost.
    if (!dm->data.powerupUnlocked) dm->data.powerupUnlocked.emplace();
    dm->data.powerupUnlocked->push_back(powerupType);
    game->SpendCoin(p->cost);
    if (ClosePopup* closer = gameObject().GetComponent<ClosePopup>())
        closer->Close();
    else
        gameObject().SetActive(false);
    // Updated last, when the unlock is recorded and the coins are spent.
    if (PowerupBar* bar = game->powerups.Get()) bar->UpdateValues();
    if (PowerupBar* bar = game->powerupsIdle.Get()) bar->UpdateValues();
}

}  // namespace qm
