/*
 * Lets battle code drive the panels through the BattlePanels interface without knowing their
 * classes. Register puts one shared object into the world, and its methods find the panel through
 * the Game they are given and pass the call on. In a scene without the panel, a command does
 * nothing and a yes-or-no question answers false. The daily reward and rating popups have separate
 * calls to ask, mark and open, which the caller has to combine.
 */
#include "progression/ScenePanels.h"

#include "battle/Game.h"
#include "progression/QuestMenu.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradeTowerLevel.h"
#include "progression/UpgradeTowerPopup.h"
#include "progression/UpgradeWall.h"
#include "services/AdContainer.h"
#include "services/AmmoRefill.h"
#include "services/DailyRewardPopup.h"
#include "services/RatePopup.h"

#include "engine/PopupStack.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

namespace {

// Game refers to the scene object here, not the component, so both the object and its QuestMenu
// may be missing.
QuestMenu* QuestMenuOf(const Game& game) {
    SceneObject* o = game.questMenu.Get();
    return o ? o->GetComponent<QuestMenu>() : nullptr;
}

UpgradeTowerLevel* TowerLevelMenuOf(const Game& game) {
    SceneObject* o = game.towerLevelUpgrade.Get();
    return o ? o->GetComponent<UpgradeTowerLevel>() : nullptr;
}

RatePopup* RatePopupOf(const Game& game) {
    SceneObject* o = game.ratePopup.Get();
    return o ? o->GetComponent<RatePopup>() : nullptr;
}

}  // namespace

void ScenePanels::Register(World& world) {
    // The static object outlives the worlds it is registered with, which matters because they
    // receive a plain pointer to it.
    static ScenePanels panels;
    world.RegisterSingle<BattlePanels>(&panels);
}

void ScenePanels::OpenUpgradeMenu(Game& game) {
    if (UpgradeMenu* menu = game.upgrades.Get()) menu->Show();
}

// The two panels are refreshed independently, so a scene with just one of them still gets that one
// updated.
void ScenePanels::UpdateUpgradeValues(Game& game) {
    if (UpgradeMenu* menu = game.upgrades.Get()) menu->UpdateValues();
    if (UpgradeWall* menu = game.upgradeWall.Get()) menu->UpdateValues();
}

bool ScenePanels::CanUpgradeWallHP(const Game& game) const {
    const UpgradeWall* menu = game.upgradeWall.Get();
    return menu && menu->CanUpgradeWallHP();
}

void ScenePanels::AnnounceTower(Game& game, int newLevel, int gunsOld, int gunsNew, int storageOld, int storageNew) {
    if (UpgradeTowerPopup* popup = UpgradeTowerPopup::Of(game))
        popup->AnnounceTower(newLevel, gunsOld, gunsNew, storageOld, storageNew);
}

bool ScenePanels::QuestMenuShown(const Game& game) const {
    const QuestMenu* menu = QuestMenuOf(game);
    return menu && menu->IsShown();
}

// Redraws the quest's row just while the menu is shown, whereas ResetQuest redraws it even when
// hidden. An empty id means all rows in both.
void ScenePanels::UpdateQuest(Game& game, const std::string& questId) {
    if (QuestMenu* menu = QuestMenuOf(game)) menu->UpdateData(questId);
}

void ScenePanels::ResetQuest(Game& game, const std::string& questId) {
    if (QuestMenu* menu = QuestMenuOf(game)) menu->ResetData(questId);
}

// Asks for the first level, index 0, through a static call, so the answer does not depend on the
// panel being in the scene.
std::optional<int> ScenePanels::TowerLevelFirstWave(const Game& game) const {
    return UpgradeTowerLevel::GetMinWave(game.world(), 0);
}

bool ScenePanels::TowerLevelMenuShown(const Game& game) const {
    const UpgradeTowerLevel* menu = TowerLevelMenuOf(game);
    return menu && menu->IsShown();
}

bool ScenePanels::CanUpgradeTowerLevel(Game& game) {
    UpgradeTowerLevel* menu = TowerLevelMenuOf(game);
    return menu && menu->CanUpgrade();
}

void ScenePanels::OpenRefill(Game& game) {
    if (AmmoRefill* refill = game.ammoRefill.Get()) refill->Open();
}

void ScenePanels::CloseRefill(Game& game) {
    if (AmmoRefill* refill = game.ammoRefill.Get()) refill->Close();
}

void ScenePanels::CloseRefillIfNoGems(Game& game) {
    if (AmmoRefill* refill = game.ammoRefill.Get()) refill->CloseIfNoGems();
}

void ScenePanels::ShowAdOffer(Game& game) {
    if (AdContainer* offer = game.adContainer.Get()) offer->ShowAd();
}

void ScenePanels::CloseAdOffer(Game& game) {
    if (AdContainer* offer = game.adContainer.Get()) offer->Close();
}

// True until MarkDailyOpenedBySelf sets the flag. The flag lives on the popup, so a newly created
// popup starts with its own value.
bool ScenePanels::DailyMayOpenBySelf(const Game& game) const {
    const DailyRewardPopup* popup = game.dailyRewardPopup.Get();
    return popup && !popup->autoOpened;
}

void ScenePanels::MarkDailyOpenedBySelf(Game& game) {
    if (DailyRewardPopup* popup = game.dailyRewardPopup.Get()) popup->autoOpened = true;
}

// Does not set autoOpened itself: a caller that opens the popup unasked must also call
// MarkDailyOpenedBySelf, or DailyMayOpenBySelf goes on answering true.
void ScenePanels::RequestDailyOpen(Game& game) {
    if (DailyRewardPopup* popup = game.dailyRewardPopup.Get())
        PopupStack::RequestOpen(popup->gameObject(), [handle = Handle<DailyRewardPopup>(popup)] {
            // Opening is left to the popup stack. The handle is checked when the callback runs, so
            // a popup destroyed before then is skipped.
            if (DailyRewardPopup* p = handle.Get()) p->Show();
        });
}

bool ScenePanels::DailyShown(const Game& game) const {
    const DailyRewardPopup* popup = game.dailyRewardPopup.Get();
    return popup && popup->IsShown();
}

// Works like the daily pair: asking changes nothing, and MarkRateAsked is what turns the answer to
// false.
bool ScenePanels::RateMayAsk(const Game& game) const {
    const RatePopup* popup = RatePopupOf(game);
    return popup && !popup->asked;
}

void ScenePanels::MarkRateAsked(Game& game) {
    if (RatePopup* popup = RatePopupOf(game)) popup->asked = true;
}

// Leaves the asked flag alone, and holds the popup by handle for the same reason as
// RequestDailyOpen.
void ScenePanels::RequestRateOpen(Game& game) {
    if (RatePopup* popup = RatePopupOf(game))
        PopupStack::RequestOpen(popup->gameObject(), [handle = Handle<RatePopup>(popup)] {
            if (RatePopup* p = handle.Get()) p->Show();
        });
}

}  // namespace qm
