/*
 * Supplies the tab, icon, tutorial and purchase steps that the shared panel code calls while it
 * builds rows and sells upgrades. The current category drives it: a tab switch stores it and
 * rebuilds the rows, the check marks follow it, and after a purchase it decides whether towers or
 * workers are updated.
 */
#include "progression/UpgradeMenu.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "progression/UpgradeHooks.h"
#include "services/Purchaser.h"
#include "towers/WorkerSpawner.h"

#include "engine/Log.h"

#include <array>
#include <string_view>

namespace qm {

void UpgradeMenu::ChangeCategory(const std::string& newCategory) {
    // A tab switch does not pass through OnEnable, which plays this sound when the panel is shown.
    UpgradeHooks::PlayPopupOpenSound(world());
    category = newCategory;
    CreateButtons();
}

std::string UpgradeMenu::GetIcon(const std::string& upgradeType) const {
    // The position here is the index into icons, so the configured pictures must keep this order:
    // "carry" is entry 4 and takes icons[4].
    static constexpr std::array<std::string_view, 7> kIconOrder = {
        "tower_range", "tower_damage", "tower_accuracy", "tower_headshot", "carry", "speed", "workers"};
    for (size_t i = 0; i < kIconOrder.size(); ++i)
        if (kIconOrder[i] == upgradeType) return i < icons.size() ? icons[i] : std::string{};
    return {};
}

void UpgradeMenu::OpenStore() {
    if (Purchaser* store = world().Single<Purchaser>())
        store->Setup();
    else
        LogWarning("UpgradeMenu: the in-app button found no store in the scene");
}

void UpgradeMenu::OnShown() {
    const Game* game = world().Single<Game>();
    if (game && game->tutorialMode && UpgradeHooks::TutorialCurrentStep(world()) == 6) UpgradeHooks::FinishTutorialStep(world(), 6);
}

void UpgradeMenu::BeforeCreateButtons() {
    const bool towers = category == kTowerCategory;
    if (SceneObject* o = checkmarkTower.Get()) o->SetActive(towers);
    if (SceneObject* o = checkmarkArmory.Get()) o->SetActive(!towers);
}

void UpgradeMenu::AfterPurchase(const qm::Upgrade& upgrade, int) {
    Game* game = world().Single<Game>();
    if (!game) return;
    std::string questKey;
    if (category == kTowerCategory) {
        game->UpgradeTowers();
        questKey = "towers_upgrades";
    } else {
        WorkerSpawner* spawner = world().Single<WorkerSpawner>();
        // Without a spawner the "workers" and "speed" cases are skipped, yet the purchase still
        // counts towards the quest below.
        if (upgrade.upgradeType == "workers" && spawner)
            spawner->SpawnWorker(1);
        else if (upgrade.upgradeType == "speed" && spawner)
            spawner->UpdateStats();
        else if (upgrade.upgradeType == "carry")
            game->UpdateWorkerLoad();
        questKey = "workers_upgrades";
    }
    game->IncreaseQuestProgress(questKey, 1);
}

}  // namespace qm
