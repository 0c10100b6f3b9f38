/*
 * Shows one powerup with its description, its current cooldown and duration, and the upgrades that
 * improve it. Setup stores the powerup's type both as the identity used for lookups and as the
 * category from which the shared panel code builds the rows. Each refresh updates the two times
 * before the rows, and a purchase triggers such a refresh.
 */
#include "progression/UpgradePowerup.h"

#include "battle/NumberFormat.h"
#include "data/Powerup.h"
#include "progression/Powerups.h"
#include "progression/UpgradeHooks.h"

#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {
namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    // The length test must come first: for a text shorter than the suffix, the unsigned
    // subtraction would wrap to a huge position.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void UpgradePowerup::Setup(const Powerup& shown) {
    powerupType = shown.powerupType;
    // Has to be set before the rows are built below, since CreateButtons selects upgrades whose
    // category equals this value.
    category = shown.powerupType;
    if (Label* l = textTitle.Get()) l->SetText(Tr(shown.powerupName));
    if (Label* l = textDesc.Get()) l->SetText(Tr(shown.powerupDesc));
    const std::string picture = Powerups::IconOf(world(), powerupType);
    if (Image* i = icon.Get(); i && !picture.empty()) i->sprite = picture;
    // The description may still be open from the powerup shown before.
    HideInfo();
    if (gameObject().activeInHierarchy())
        CreateButtons();  // already open: showing it again would not rebuild the rows
    else
        Show();
}

void UpgradePowerup::ChangeCategory(const std::string& newCategory) {
    UpgradeHooks::PlayPopupOpenSound(world());
    category = newCategory;
    CreateButtons();
}

void UpgradePowerup::ShowInfo() {
    // Acts as a toggle, so a second call hides the description again.
    if (SceneObject* o = infoDesc.Get()) o->SetActive(!o->activeSelf());
}

void UpgradePowerup::HideInfo() {
    if (SceneObject* o = infoDesc.Get()) o->SetActive(false);
}

std::string UpgradePowerup::GetIcon(const std::string& upgradeType) const {
    // Starting one past the last picture makes an unmatched type fail the range check below and
    // return an empty name, as does a picture list that is too short.
    size_t index = icons.size();
    if (EndsWith(upgradeType, "_duration"))
        index = 0;
    else if (EndsWith(upgradeType, "_cooldown"))
        index = 1;
    else if (upgradeType == "zombie_nuke_number")
        index = 2;
    return index < icons.size() ? icons[index] : std::string{};
}

void UpgradePowerup::BeforeUpdateValues() {
    const Powerup* p = Powerups::Find(world(), powerupType);
    // For an unknown powerup the two times keep their old text, while the rows are still
    // refreshed.
    if (!p) return;
    if (Label* l = textCooldown.Get()) l->SetText(NumberFormat::toTime(Powerups::Cooldown(world(), *p), false));
    if (Label* l = textDuration.Get()) l->SetText(NumberFormat::toTime(Powerups::Duration(world(), *p), false));
}

void UpgradePowerup::AfterPurchase(const qm::Upgrade&, int) {
    // The powerup reads its values when it is used; the balance refresh does not reach this panel.
    UpdateValues();
}

}  // namespace qm
