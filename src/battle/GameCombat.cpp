// Upgrades reaching the buildings, and the ammunition total.

#include "state/DataManager.h"
#include "engine/World.h"
#include "battle/Game.h"
#include "battle/BattlePanels.h"
#include "battle/Building.h"
#include "enemies/EnemySpawner.h"
#include "towers/Tower.h"

#include "engine/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace qm {
namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "f0": the nearest whole number, halves away from zero.
std::string WholeNumber(float value) {
    // The halves are settled before printing, since "%.0f" alone would normally print 2.5 as 2,
    // while std::round makes it 3. A value such as -0.3 rounds to -0.0, which equals 0 and is
    // replaced with plain 0.0, so the text is "0" and not "-0".
    const double rounded = std::round(static_cast<double>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0 ? 0.0 : rounded);
    return buffer;
}

}  // namespace

// Copies the current upgrade values into the controller first and only then has the towers
// refresh, so a refresh never runs against half-updated shared values. InformForPowerup calls this
// at both the start and the end of two powerups. Without a DataManager the shared values stay as
// they were, but the towers are still refreshed.
void Game::UpgradeTowers() {
    if (const DataManager* dm = world().Single<DataManager>()) {
        for (const Upgrade& upgrade : dm->gm.upgradesData) {
            const float value = upgrade.CalculateUpgrade(upgrade.GetLevel(dm->data));
            if (upgrade.upgradeType == "tower_range")
                towerRange = value;
            else if (upgrade.upgradeType == "tower_damage")
                towerDamage = value;
            else if (upgrade.upgradeType == "tower_accuracy")
                towerAccuracy = value;
            else if (upgrade.upgradeType == "tower_headshot")
                towerHeadshot = value;
        }
    }
    const SceneObject* container = buildingContainer.Get();
    if (!container) return;
    for (SceneObject* building : container->Children())
        if (Tower* tower = building->GetComponent<Tower>()) tower->UpgradeStats();
}

// Raises buildings of one kind to at least the given level and never lowers one: at level 3, a
// matching building on level 2 goes to 3, while one on level 5 keeps 5. The other buildings get
// UpgradeLevel with their own level, so the call reaches each building whether or not it is
// raised.
void Game::UpgradeNodes(const std::string& buildType, int level) {
    const SceneObject* container = buildingContainer.Get();
    if (!container) return;
    for (SceneObject* building : container->Children()) {
        Building* node = building->GetComponent<Building>();
        if (!node) continue;
        // The building's kind is lowered, the saved one is not: a saved "Tower" matches nothing.
        if (Lower(node->nodeType) == buildType && node->nodeLevel < level)
            node->UpgradeLevel(level, true);
        else
            node->UpgradeLevel(node->nodeLevel, true);
    }
}

void Game::UpdateBulletTotals() {
    // Both totals are rebuilt from zero on each pass, so a tower that was removed or became
    // inactive drops out without any bookkeeping. With no active tower the label reads "0/0".
    maxBullets = 0;
    curBullets = 0;
    if (const SceneObject* container = buildingContainer.Get()) {
        for (SceneObject* building : container->Children()) {
            const Tower* tower = building->GetComponent<Tower>();
            if (!tower || !tower->IsActive()) continue;
            maxBullets += tower->maxBullets;
            curBullets += tower->bullets;
        }
    }
    curBullets = std::clamp(curBullets, 0.0f, maxBullets);
    if (textBullet) textBullet->SetText(WholeNumber(curBullets) + "/" + WholeNumber(maxBullets));
    // bullets keeps the total of the previous pass, so the refill offer is reconsidered only when
    // the ammunition has changed. A ratio neither below the opening limit nor above the closing
    // one leaves the offer as it is.
    if (curBullets != bullets) {
        bullets = curBullets;
        const EnemySpawner* spawner = world().Single<EnemySpawner>();
        // No tower, no ratio: the refill offer is neither opened nor closed.
        BattlePanels* panels = world().Single<BattlePanels>();
        if (spawner && spawner->waveActive && maxBullets > 0 && ammoRefill && panels) {
            const float ratio = curBullets / maxBullets;
            if (ratio < kRefillOpenRatio)
                panels->OpenRefill(*this);
            else if (ratio > kRefillCloseRatio)
                panels->CloseRefill(*this);
        }
    }
    // This stands outside the change check above, because whether the wall can be upgraded may
    // change while the ammunition does not.
    if (SceneObject* badge = wallUpgradeBadge.Get()) {
        const BattlePanels* panels = world().Single<BattlePanels>();
        badge->SetActive(upgradeWall && panels && panels->CanUpgradeWallHP(*this));
    }
}

// Runs the first pass at once and then about five times a second for as long as the routine lives.
// Code that changes a tower's bullets therefore need not refresh the label itself.
Routine Game::BulletUpdate() {
    for (;;) {
        UpdateBulletTotals();
        co_await WaitSeconds(0.2f);
    }
}

}  // namespace qm
