/*
 * Adds the wall's own rules to the shared upgrade panel. The saved upgrade level counts purchases,
 * and StepsPerLevel of them make one wall level; the header, the popup level and the gem bonus are
 * all derived from that division. A purchase that completes a wall level pays its gems at once and
 * starts a routine that shows the amount later, with rewardDiamond carrying the number between the
 * two.
 */
#include "progression/UpgradeWall.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/Localization.h"
#include "data/TextFormat.h"
#include "progression/UpgradeHooks.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Random.h"

namespace qm {

// Any other upgrade type, or an empty icon list, gives an empty name.
std::string UpgradeWall::GetIcon(const std::string& upgradeType) const {
    return upgradeType == kWallUpgrade && !icons.empty() ? icons[0] : std::string{};
}

int UpgradeWall::StepsPerLevel() const {
    const Game* game = world().Single<Game>();
    // A wall level needs at least one purchase, or the level arithmetic divides by zero.
    return game && game->stepsPerLevel > 0 ? game->stepsPerLevel : 1;
}

bool UpgradeWall::CanUpgradeWallHP() const {
    const DataManager* dm = world().Single<DataManager>();
    const qm::Upgrade* wall = Configured(world(), kWallUpgrade);
    if (!dm || !wall) return false;
    const int level = wall->GetLevel(dm->data);
    if (level >= wall->MaxLevel()) return false;
    // Coins are checked even where the upgrade is also priced in gems; the gem check comes on top
    // of it.
    if (dm->data.money < wall->CalculateUpgradeCost(level + 1, dm->gm)) return false;
    return !wall->gems || dm->data.gems >= static_cast<float>(wall->CalculateUpgradeGems(level + 1, dm->gm));
}

void UpgradeWall::CloseReward() {
    if (SceneObject* o = rewardPopup.Get()) o->SetActive(false);
}

void UpgradeWall::OnShown() {
    // Opening the menu completes tutorial step 8 only while that step is the current one.
    if (UpgradeHooks::TutorialCurrentStep(world()) == 8) UpgradeHooks::FinishTutorialStep(world(), 8);
}

void UpgradeWall::BeforeUpdateValues() {
    const DataManager* dm = world().Single<DataManager>();
    const qm::Upgrade* wall = Configured(world(), kWallUpgrade);
    if (!dm || !wall) return;
    // With 5 steps and saved level 7 the header reads 2 of 5, the bar fills to 0.4, and the wall
    // levels shown are 2 and 3.
    const int level = wall->GetLevel(dm->data);
    const int steps = StepsPerLevel();
    if (Label* l = progressText.Get())
        l->SetText(TrFormat("{0} of {1} upgrades", {std::to_string(level % steps), std::to_string(steps)}));
    if (Image* i = progressFill.Get()) i->SetFillAmount(static_cast<float>(level % steps) / static_cast<float>(steps));
    if (Label* l = textCurLevel.Get()) l->SetText(TextFormat::Format("{0}", {std::to_string(level / steps + 1)}));
    if (Label* l = textNextLevel.Get()) l->SetText(TextFormat::Format("{0}", {std::to_string(level / steps + 2)}));
}

void UpgradeWall::AfterPurchase(const qm::Upgrade& upgrade, int newLevel) {
    Game* game = world().Single<Game>();
    if (!game) return;
    if (upgrade.upgradeType == kWallUpgrade) game->UpdateWallLevel(true);
    // With 5 steps, purchases 5, 10 and 15 earn a bonus; with 1 step each purchase does.
    if (newLevel % StepsPerLevel() != 0) return;
    // Paid now, shown a moment later: closing the menu or quitting meanwhile must not lose it.
    rewardDiamond = GlobalRandom().Range(1, 6);
    game->RefundGems(static_cast<float>(rewardDiamond));
    StartRoutine(ShowBonus());
}

// Wall levels start at 1, so with 5 steps saved levels 0 to 4 are wall level 1 and saved level 5
// is wall level 2.
int UpgradeWall::PopupLevel(int newLevel) const { return newLevel / StepsPerLevel() + 1; }

Routine UpgradeWall::ShowBonus() {
    co_await WaitSeconds(kBonusDelay);
    // The popup objects are looked up after the wait, so one that has gone meanwhile is skipped.
    if (SceneObject* o = rewardPopup.Get()) o->SetActive(true);
    if (Label* l = rewardTextDiamond.Get()) l->SetText(TextFormat::Format("{0}", {std::to_string(rewardDiamond)}));
}

}  // namespace qm
