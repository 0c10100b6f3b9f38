#include "battle/BuildingSlot.h"
#include "battle/ExpandPopup.h"
#include "battle/Game.h"
#include "battle/GameEvents.h"
#include "battle/Building.h"
#include "battle/WallExtend.h"
#include "battle/WaveSetter.h"
#include "services/DailyRewardPopup.h"
#include "services/Purchaser.h"
#include "ui/Tutorial.h"
#include "engine/Animator.h"
#include "progression/PowerupDetail.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradePowerup.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradeWall.h"
#include "services/AdContainer.h"
#include "services/AmmoRefill.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "scenes/ComponentReaders.h"

namespace qm {

namespace {

void ReadGame(SceneObject& object, const nlohmann::ordered_json& json, SceneLinks& links) {
    ComponentFields f(json);
    Game& g = *object.AddComponent<Game>();
    links.Component(g.mainCamera, f, "mainCamera", object);
    links.Object(g.buildingContainer, f, "buildingContainer", object);
    links.Component(g.wave, f, "wave", object);
    links.Component(g.adContainer, f, "adContainer", object);
    links.Component(g.ammoRefill, f, "ammoRefill", object);
    links.Component(g.expandTowers, f, "expandTowers", object);
    links.Component(g.expandBarricades, f, "expandBarricades", object);
    links.Component(g.wallExtend, f, "wallExtend", object);
    f.Read("maxWallHealth", g.maxWallHealth);
    f.Read("wallHealth", g.wallHealth);
    links.Object(g.wall, f, "wall", object);
    links.Component(g.wallAnimator, f, "wallAnimator", object);
    links.Component(g.wallProgress, f, "wallProgress", object);
    links.Component(g.wallText, f, "wallText", object);
    links.Component(g.wallCurLevel, f, "wallCurLevel", object);
    links.Object(g.wallUpgradeBadge, f, "wallUpgradeBadge", object);
    links.Object(g.wallUpgradeGlow, f, "wallUpgradeGlow", object);
    links.Object(g.loadingCover, f, "loadingCover", object);
    links.Objects(g.wallTargets, f, "wallTargets", object);
    f.Read("stepsPerLevel", g.stepsPerLevel);
    links.Components(g.allWallColliders, f, "allWallColliders", object);
    links.Template(g.nodeCrafter, f, "nodeCrafter", object);
    links.Template(g.nodeTower, f, "nodeTower", object);
    links.Component(g.textBullet, f, "textBullet", object);
    links.Component(g.textGems, f, "textGems", object);
    links.Component(g.textMoney, f, "textMoney", object);
    links.Component(g.textTime, f, "textTime", object);
    f.Read("iconGems", g.iconGems);
    links.Object(g.buttonDaily, f, "buttonDaily", object);
    links.Object(g.buttonQuest, f, "buttonQuest", object);
    links.Object(g.buttonTowerLevel, f, "buttonTowerLevel", object);
    links.Object(g.dailyNotification, f, "dailyNotification", object);
    links.Component(g.dailyRewardPopup, f, "dailyRewardPopup", object);
    links.Object(g.questNotification, f, "questNotification", object);
    links.Object(g.towerLevelNotification, f, "towerLevelNotification", object);
    links.Object(g.questMenu, f, "questMenu", object);
    links.Component(g.powerups, f, "powerups", object);
    links.Component(g.powerupsIdle, f, "powerupsIdle", object);
    links.Component(g.powerupDetail, f, "powerupDetail", object);
    links.Component(g.powerupUpgrade, f, "powerupUpgrade", object);
    links.Object(g.towerUpgrade, f, "towerUpgrade", object);
    links.Objects(g.powerupGame, f, "powerupGame", object);
    links.Object(g.containerPowerupsBattle, f, "containerPowerupsBattle", object);
    links.Object(g.containerPowerupIdle, f, "containerPowerupIdle", object);
    links.Template(g.nukeExplosion, f, "nukeExplosion", object);
    links.Object(g.nukeContainer, f, "nukeContainer", object);
    links.Object(g.cameraControl, f, "cameraControl", object);
    links.Component(g.upgrades, f, "upgrades", object);
    links.Component(g.upgradeWall, f, "upgradeWall", object);
    links.Component(g.upgradePopup, f, "upgradePopup", object);
    links.Component(g.purchaser, f, "purchaser", object);
    links.Object(g.towerLevelUpgrade, f, "towerLevelUpgrade", object);
    links.Object(g.ratePopup, f, "ratePopup", object);
    links.Objects(g.targets, f, "targets", object);
    links.Components(g.buildingSlots, f, "buildingSlots", object);
    f.Read("towerRange", g.towerRange);
    f.Read("towerDamage", g.towerDamage);
    f.Read("towerAccuracy", g.towerAccuracy);
    f.Read("towerHeadshot", g.towerHeadshot);
    links.Component(g.tutorial, f, "tutorial", object);
    f.Read("maxLoad", g.maxLoad);
    f.Read("defaultWaitTime", g.defaultWaitTime);
    f.CheckAllUsed();
}

}  // namespace

void RegisterBattleReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    context.registry.Register("Game", [&links](SceneObject& o, const nlohmann::ordered_json& f) { ReadGame(o, f, links); });
    context.registry.Register("GameEvents", [](SceneObject& o, const nlohmann::ordered_json& f) {
        ComponentFields(f).CheckAllUsed();
        o.AddComponent<GameEvents>();
    });
    context.registry.Register("Node", [](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        Building& n = *o.AddComponent<Building>();
        f.Read("nodeType", n.nodeType);
        f.Read("nodeLevel", n.nodeLevel);
        f.CheckAllUsed();
    });
    context.registry.Register("WaveSetter", [&links](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        WaveSetter& w = *o.AddComponent<WaveSetter>();
        links.Component(w.waveText, f, "waveText", o);
        f.Read("nextWave", w.nextWave);
        f.Read("format", w.format);
        f.CheckAllUsed();
    });
    context.actions.Register<Game>("Game.ChangeTimeScale", [](Game& g, const nlohmann::ordered_json&) { g.ChangeTimeScale(); });
    context.actions.Register<Game>("Game.RestartLevel", [](Game& g, const nlohmann::ordered_json&) { g.RestartLevel(); });
}

}  // namespace qm
