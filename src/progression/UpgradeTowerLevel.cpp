/*
 * Runs the tower start level menu: it works out whether the next level can be bought, draws that
 * state and carries out the purchase. CanUpgrade is the one test behind both the button and
 * Upgrade, so what is drawn and what is accepted follow the same rule. The saved level counts
 * purchases and also indexes the list of unlocking waves. Upgrade changes the save first, then
 * spends, announces the level, redraws and lets the game raise its towers.
 */
#include "progression/UpgradeTowerLevel.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "enemies/EnemySpawner.h"
#include "progression/UpgradeHooks.h"
#include "progression/UpgradeTowerPopup.h"
#include "data/Localization.h"
#include "data/TextFormat.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <cmath>

namespace qm {

namespace {

// Without a spawner the wave counts as 0, so only purchases whose unlocking wave is 0 or less are
// open.
int CurrentWave(const World& world) { return world.Single<EnemySpawner>() ? world.Single<EnemySpawner>()->wave : 0; }

// Finds the record of this type, or appends one at level 0. The pointer leads into the vector and
// holds only until the list next grows, so use it at once.
UpgradeData* SavedRecord(SaveData& data, const std::string& type) {
    if (!data.upgradeData) data.upgradeData.emplace();
    for (UpgradeData& u : *data.upgradeData)
        if (u.upgradeType && *u.upgradeType == type) return &u;
    data.upgradeData->push_back(UpgradeData{type, 0});
    return &data.upgradeData->back();
}

}  // namespace

void UpgradeTowerLevel::Show() {
    UpdateValues();
    gameObject().SetActive(true);
    UpgradeHooks::PlayPopupOpenSound(world());
}

// With an animator the panel stays active here and only the "Close" flag is set; without one it is
// switched off at once.
void UpgradeTowerLevel::Close() {
    if (Animator* a = animator.Get())
        a->SetBool("Close", true);
    else
        gameObject().SetActive(false);
}

// The index is the saved level before the purchase. With waves {5, 10, 20}, level 1 gives 10 and
// level 7 gives 20; a negative level is read as 0.
std::optional<int> UpgradeTowerLevel::GetMinWave(const World& world, int level) {
    const DataManager* dm = world.Single<DataManager>();
    if (!dm || dm->gm.towerLevelUpgrades.empty()) return std::nullopt;
    const std::vector<int>& waves = dm->gm.towerLevelUpgrades;
    if (level < 0) level = 0;
    return static_cast<size_t>(level) < waves.size() ? waves[static_cast<size_t>(level)] : waves.back();
}

// Fills in the upgrade pointer when it is still null, so it works before the first redraw. A true
// result guarantees that the pointer is set, which Upgrade relies on.
bool UpgradeTowerLevel::CanUpgrade() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return false;
    if (!upgrade) upgrade = dm->gm.FindUpgrade(kUpgradeType);
    if (!upgrade) return false;
    const int level = upgrade->GetLevel(dm->data);
    if (level >= upgrade->MaxLevel()) return false;
    const std::optional<int> minWave = GetMinWave(world(), level);
    if (!minWave) return false;
    // Always paid in gems, whatever the upgrade's own currency flag says.
    const float price = static_cast<float>(upgrade->CalculateUpgradeGems(level + 1, dm->gm));
    return CurrentWave(world()) >= *minWave && dm->data.gems >= price;
}

void UpgradeTowerLevel::UpdateValues() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    upgrade = dm->gm.FindUpgrade(kUpgradeType);
    if (!upgrade) return;
    const SaveData& data = dm->data;
    if (Label* l = textTitle.Get()) l->SetText(Tr(upgrade->upgradeName));
    const int level = upgrade->GetLevel(data);
    // The configured value is cut to a whole number, so 2.9 shows as 2.
    const int current = static_cast<int>(std::trunc(upgrade->CalculateCurrent(data)));
    if (Label* l = textCost.Get())
        l->SetText(NumberFormat::toMoney(static_cast<float>(upgrade->CalculateUpgradeGems(level + 1, dm->gm)), false));
    std::string progress;
    float fill = 1;
    int shownLevel = current;
    Button* button = buttonUpgrade.Get();
    if (level < upgrade->MaxLevel()) {
        const bool ok = CanUpgrade();
        if (button) {
            button->gameObject().SetActive(true);
            button->SetInteractable(ok);
        }
        if (SceneObject* lock = lockIcon.Get()) lock->SetActive(!ok);
        // Below the maximum the panel shows the level the purchase would bring; at the maximum it
        // keeps the current one.
        shownLevel = current + 1;
        const std::optional<int> minWave = GetMinWave(world(), level);
        const int wave = CurrentWave(world());
        // With unlocking wave 10 and current wave 7, rest is 3 and the bar fills to 0.7. This text
        // and bar follow the wave alone, while the button and lock also depend on the gems.
        const int rest = minWave ? *minWave - wave : 0;
        if (!minWave) {
            // No unlocking wave is configured: the purchase never opens.
            progress = Tr("Locked");
            fill = 0;
        } else if (rest <= 0) {
            progress = Tr("Ready to unlock");
        } else {
            progress = TrFormat("Complete {0} more waves to unlock", {std::to_string(rest)});
            // Reached only when the unlocking wave is above the current one, so with a wave count
            // of 0 or more the divisor is at least 1.
            fill = static_cast<float>(wave) / static_cast<float>(*minWave);
        }
    } else {
        if (button) button->gameObject().SetActive(false);
        if (SceneObject* lock = lockIcon.Get()) lock->SetActive(false);
        progress = Tr("Upgraded to maximum");
    }
    if (Label* l = textLevel.Get()) l->SetText(std::to_string(shownLevel));
    if (Label* l = textDescription.Get()) l->SetText(TextFormat::Format(Tr(upgrade->upgradeDesc), {std::to_string(shownLevel)}));
    if (Label* l = progressText.Get()) l->SetText(progress);
    if (Image* f = progressFill.Get()) f->SetFillAmount(fill);
}

void UpgradeTowerLevel::Upgrade() {
    DataManager* dm = world().Single<DataManager>();
    Game* game = world().Single<Game>();
    // Checked again at the moment of purchase, since gems or wave may differ from what the last
    // redraw showed.
    if (!dm || !game || !CanUpgrade()) return;
    const int level = upgrade->GetLevel(dm->data);
    const float price = static_cast<float>(upgrade->CalculateUpgradeGems(level + 1, dm->gm));
    // The level is raised before the spend, so that the spend's save carries both.
    const int newLevel = level + 1;
    SavedRecord(dm->data, upgrade->upgradeType)->level = newLevel;
    game->SpendGems(price);
    UpgradeHooks::PlayCoinSpendSound(world());
    // Tower levels run one ahead of the saved level. Buying saved level 1 shows tower level 2,
    // guns 1 to 2 and storage 10 to 20.
    if (UpgradeTowerPopup* popup = UpgradeTowerPopup::Of(*game))
        popup->SetupTower(newLevel + 1, newLevel, newLevel + 1, 10 * newLevel, 10 * newLevel + 10);
    UpgradeHooks::LogUpgradeEvent(world(), upgrade->upgradeType, newLevel);
    // Redrawn after the spend, so the button, price and progress already describe the following
    // purchase.
    UpdateValues();
    game->UpgradeTowerToMinimumLevel();
}

}  // namespace qm
