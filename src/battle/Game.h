#pragma once
// The controller of the game scene: one per scene, reached through world().Single<Game>(). It holds the
// scene references every battle rule works with and the field-wide operations.
//
// Its operations are many, so the implementation is split by topic:
//   Game.cpp          set-up, restore and save of the base, restart, game speed, music routine
//   GameCurrency.cpp  spending and refunding coins and gems, balance labels
//   GameField.cpp     spawning buildings, slots, merging rules, radius marks
//   GameWall.cpp      wall damage, health, level, colliders, paths
//   GameEnemies.cpp   stopping and resuming the zombies on the field
//   GameQuest.cpp     progress counters, quests, the tower level button and marker
//   GameSupply.cpp    worker load and dispatch queries
//   GameCombat.cpp    ammunition totals, upgrades reaching towers
//   GamePowerups.cpp  powerup effects: the nuke strike, the shock, tower frenzy and drums
//   GameRate.cpp      the rating prompt
//   GameDaily.cpp     the daily reward button, its badge and the popup opening by itself
//   GameTutorial.cpp  which tutorial step comes next, and when it shows

#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/World.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace qm {

struct LevelData;
class Animator;
class BuildingSlot;
class Camera;
class Collider2D;
class DailyRewardPopup;
class Image;
class Label;
class Building;
class Purchaser;
class PowerupDetail;
class PowerupBar;
struct Powerup;
class UpgradePowerup;
class Tower;
class TutorialLead;
class WallExtend;
class ExpandPopup;
class UpgradeMenu;
class UpgradePopup;
class UpgradeWall;
class AdContainer;
class AmmoRefill;

class Game : public ComponentOf<Game> {
public:
    /// The fields scene content sets (engine/FieldTable.h); the copy is the whole object's.
    template <typename V>
    static void Fields(V& v) {
        v.Link("mainCamera", &Game::mainCamera);
        v.Link("buildingContainer", &Game::buildingContainer);
        v.Link("wave", &Game::wave);
        v.Link("adContainer", &Game::adContainer);
        v.Link("ammoRefill", &Game::ammoRefill);
        v.Link("expandTowers", &Game::expandTowers);
        v.Link("expandBarricades", &Game::expandBarricades);
        v.Link("wallExtend", &Game::wallExtend);
        v.Value("maxWallHealth", &Game::maxWallHealth);
        v.Value("wallHealth", &Game::wallHealth);
        v.Link("wall", &Game::wall);
        v.Link("wallAnimator", &Game::wallAnimator);
        v.Link("wallProgress", &Game::wallProgress);
        v.Link("wallText", &Game::wallText);
        v.Link("wallCurLevel", &Game::wallCurLevel);
        v.Link("wallUpgradeBadge", &Game::wallUpgradeBadge);
        v.Link("wallUpgradeGlow", &Game::wallUpgradeGlow);
        v.Link("loadingCover", &Game::loadingCover);
        v.Link("wallTargets", &Game::wallTargets);
        v.Value("stepsPerLevel", &Game::stepsPerLevel);
        v.Link("allWallColliders", &Game::allWallColliders);
        v.Template("nodeCrafter", &Game::nodeCrafter);
        v.Template("nodeTower", &Game::nodeTower);
        v.Link("textBullet", &Game::textBullet);
        v.Link("textGems", &Game::textGems);
        v.Link("textMoney", &Game::textMoney);
        v.Link("textTime", &Game::textTime);
        v.Value("iconGems", &Game::iconGems);
        v.Link("buttonDaily", &Game::buttonDaily);
        v.Link("buttonQuest", &Game::buttonQuest);
        v.Link("buttonTowerLevel", &Game::buttonTowerLevel);
        v.Link("dailyNotification", &Game::dailyNotification);
        v.Link("dailyRewardPopup", &Game::dailyRewardPopup);
        v.Link("questNotification", &Game::questNotification);
        v.Link("towerLevelNotification", &Game::towerLevelNotification);
        v.Link("questMenu", &Game::questMenu);
        v.Link("powerups", &Game::powerups);
        v.Link("powerupsIdle", &Game::powerupsIdle);
        v.Link("powerupDetail", &Game::powerupDetail);
        v.Link("powerupUpgrade", &Game::powerupUpgrade);
        v.Link("towerUpgrade", &Game::towerUpgrade);
        v.Link("powerupGame", &Game::powerupGame);
        v.Link("containerPowerupsBattle", &Game::containerPowerupsBattle);
        v.Link("containerPowerupIdle", &Game::containerPowerupIdle);
        v.Template("nukeExplosion", &Game::nukeExplosion);
        v.Link("nukeContainer", &Game::nukeContainer);
        v.Link("cameraControl", &Game::cameraControl);
        v.Link("upgrades", &Game::upgrades);
        v.Link("upgradeWall", &Game::upgradeWall);
        v.Link("upgradePopup", &Game::upgradePopup);
        v.Link("purchaser", &Game::purchaser);
        v.Link("towerLevelUpgrade", &Game::towerLevelUpgrade);
        v.Link("ratePopup", &Game::ratePopup);
        v.Link("targets", &Game::targets);
        v.Link("buildingSlots", &Game::buildingSlots);
        v.Value("towerRange", &Game::towerRange);
        v.Value("towerDamage", &Game::towerDamage);
        v.Value("towerAccuracy", &Game::towerAccuracy);
        v.Value("towerHeadshot", &Game::towerHeadshot);
        v.Link("tutorial", &Game::tutorial);
        v.Value("maxLoad", &Game::maxLoad);
        v.Value("defaultWaitTime", &Game::defaultWaitTime);
    }


    // Scene references, set from the scene content when the scene is built (GameScene). A panel of
    // a kind that has no class yet is held as its scene object.
    Handle<Camera> mainCamera;
    ObjectRef buildingContainer;
    Handle<Label> wave;
    Handle<AdContainer> adContainer;
    Handle<AmmoRefill> ammoRefill;
    Handle<ExpandPopup> expandTowers;
    Handle<ExpandPopup> expandBarricades;
    Handle<WallExtend> wallExtend;
    float maxWallHealth = 0;
    float wallHealth = 0;
    ObjectRef wall;
    Handle<Animator> wallAnimator;
    Handle<Image> wallProgress;
    Handle<Label> wallText;
    Handle<Label> wallCurLevel;
    ObjectRef wallUpgradeBadge;
    ObjectRef wallUpgradeGlow;
    std::vector<ObjectRef> wallTargets;
    int stepsPerLevel = 5;
    std::vector<Handle<Collider2D>> allWallColliders;
    std::vector<Handle<Collider2D>> activeWallColliders;
    ObjectRef nodeCrafter;  // template
    ObjectRef nodeTower;    // template
    Handle<Label> textBullet;
    Handle<Label> textGems;
    Handle<Label> textMoney;
    Handle<Label> textTime;
    std::string iconGems;  // picture name
    ObjectRef buttonDaily;
    ObjectRef buttonQuest;
    ObjectRef buttonTowerLevel;
    ObjectRef dailyNotification;
    Handle<DailyRewardPopup> dailyRewardPopup;
    ObjectRef questNotification;
    ObjectRef towerLevelNotification;
    ObjectRef questMenu;
    Handle<PowerupBar> powerups;
    Handle<PowerupBar> powerupsIdle;
    Handle<PowerupDetail> powerupDetail;
    Handle<UpgradePowerup> powerupUpgrade;
    ObjectRef towerUpgrade;
    /// On-field effect of each powerup, shown while it acts: 0 "zombie_emp", 1 "zombie_nuke",
    /// 2 "battle_drums", 3 "tower_frenzy".
    std::vector<ObjectRef> powerupGame;
    ObjectRef containerPowerupsBattle;
    ObjectRef containerPowerupIdle;
    ObjectRef nukeExplosion;  // template
    ObjectRef nukeContainer;
    ObjectRef cameraControl;  // the camera's pan-and-zoom control
    Handle<UpgradeMenu> upgrades;
    Handle<UpgradeWall> upgradeWall;
    Handle<UpgradePopup> upgradePopup;
    Handle<Purchaser> purchaser;
    ObjectRef towerLevelUpgrade;
    ObjectRef ratePopup;
    std::vector<ObjectRef> targets;
    int timeScale = 1;
    float bullets = 0;
    bool gameOver = false;
    std::vector<Handle<BuildingSlot>> buildingSlots;
    Handle<BuildingSlot> buildingSlot;
    float towerRange = 40;
    float towerDamage = 25;
    float towerAccuracy = 33;
    float towerHeadshot = 4;
    bool tutorialMode = false;
    Handle<TutorialLead> tutorial;
    bool gameLoaded = false;
    float maxBullets = 0;
    float curBullets = 0;
    float maxLoad = 2;
    float defaultWaitTime = 5;
    ObjectRef _crafter;
    /// Covers the scene from its load until the restored base shows (coins, wave, towers,
    /// ammunition), so the player never sees the empty scene in between.
    ObjectRef loadingCover;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Battle set-up, restore and save (Game.cpp).
    void Setup();
    void SetupLevel();
    void LoadLevelData();
    void SaveCurrentLevel();
    void RestartLevel();
    void ChangeTimeScale();
    void RescanPaths();
    Routine WaitAndConnect();
    /// Battle music while zombies are on the field, quiet music otherwise, checked every 0.1 s.
    Routine MusicUpdate();

    // Daily rewards (GameDaily.cpp).
    static constexpr float kDailyDelay = 2.5f;
    /// The daily button from the fifth wave on; opens the calendar by itself, once per scene, when a
    /// claim is due.
    void ShowDaily();
    Routine ShowDailyRoutine();
    /// The badge on the daily button: off while the calendar is open, else on exactly when a claim is due.
    void CheckDailyReward();
    // Tutorial scheduling (GameTutorial.cpp).
    /// Schedules the first unfinished step of the sequence `duration` seconds ahead; a step already
    /// pending is replaced, so coinciding triggers show it once.
    void CheckForNextTutorialStep(bool onStart, float duration);
    /// The first unfinished step of the course, 0 when it is done.
    int NextTutorialStep() const;
    Routine StartTutorial(float timeToWait, int tutorialStep);

    // Rating prompt (GameRate.cpp).
    static constexpr float kRateDelay = 2.5f;
    void ShowRate();
    Routine ShowRateRoutine();

    /// Writes the coming wave's number (one more than the waves cleared) into the `wave` label.
    void ShowWaveNumber();

    // Currencies (GameCurrency.cpp).
    void SpendCoin(float cost);
    void SpendGems(float cost);
    void RefundCoin(float refund);
    void RefundGems(float refund);
    void UpdateMoney();

    // Building field (GameField.cpp).
    void SpawnNode(const std::string& nodeType);
    int CountBuiltSlots() const;
    bool CanMergeTowers() const;
    void FixTowers();
    void UpgradeTowerToMinimumLevel();
    int FindLowestNodeLevel() const;
    int FindHighestNodeLevel() const;
    std::vector<SceneObject*> FindNodesInRange(const SceneObject& origin, float range, bool findConnection) const;
    void SetBlockRadiuses(const Building& origin, bool active);
    void DisableBuildingSlots();
    void EnableBuildingSlots();

    // Wall (GameWall.cpp).
    /// Damage when positive, repair when negative. The first fall to 0 in a battle is the defeat.
    void DamageWall(float amount);
    /// Clamps the hit points and refreshes the bar and the text.
    void UpdateWallStats();
    /// Takes the maximum from the "wall_hp" upgrade; keeps the share of hit points with recalculateHP,
    /// else heals to full.
    void UpdateWallLevel(bool recalculateHP);
    void ShowWall();
    /// Rebuilds activeWallColliders from the shown wall pieces, then rescans the paths.
    void FindActiveWallColliders();
    /// The active collider whose object is nearest to `from`; the first of equally near ones.
    Collider2D* FindClosestWallCollider(Vec2 from) const;
    /// Where a zombie at `from` stands to strike the wall: half a unit in front of the nearest
    /// collider's outline (depth 0).
    Vec3 FindClosestWall(Vec2 from) const;

    // Zombies on the field (GameEnemies.cpp). No rule calls these; they are for scene controls.
    void StopEnemies();
    void ResumeEnemies();
    /// The wall has fallen: the battle stands still until the player restarts (zombies halt, no
    /// kill pays, no wave closes, nothing is saved), so the restart tries the same wave again.
    void StopBattle();

    // Progress counters, quests and the tower level marker (GameQuest.cpp).
    void IncreaseQuestProgress(const std::string& questId, float amount);
    /// The counter's value; 0 for a key that is no counter.
    float GetCurrentQuestProgress(const std::string& questId) const;
    /// Completes the current step of that quest when the counter has reached its goal: at most one
    /// step per call.
    bool CheckQuestDone(const std::string& questId);
    void CheckAllQuests();
    /// The periodic check of quests, daily reward and tower level, every defaultWaitTime seconds.
    Routine CheckQuests();
    void ShowQuests();
    void ShowTowerLevel();
    void CheckTowerLevelUpgrade();

    // Supply (GameSupply.cpp).
    void UpdateWorkerLoad();
    SceneObject* FindCrafter();
    Tower* FindTower() const;
    float BulletsOnWay(const Tower* tower) const;
    float HealthOnWay() const;

    // Combat and upgrades (GameCombat.cpp).
    void UpgradeTowers();
    void UpgradeNodes(const std::string& buildType, int level);
    /// The ammunition share below which the refill offer opens during a wave, and above which it closes.
    static constexpr float kRefillOpenRatio = 0.16f;
    static constexpr float kRefillCloseRatio = 0.25f;
    Routine BulletUpdate();
    /// Sums the ammunition of the active towers and shows it.
    void UpdateBulletTotals();

    // Powerups (GamePowerups.cpp).
    static constexpr float kNukeRadius = 3;
    /// Seconds from a nuke's explosion to its damage.
    static constexpr float kNukeDelay = 0.1f;
    void ActivatePowerup(Powerup& powerup);
    void DeactivatePowerup(Powerup& powerup);
    /// Applies the start or the end of the powerup to the field.
    void InformForPowerup(const Powerup& powerup);
    /// Starts the strike while the nuke is active; clears the blasts on show when it is not.
    void NukeZombies(const Powerup& powerup);
    void PowerupShockZombies(bool isActive);
    /// One blast at once, then one every duration / numNukes seconds; a fractional count rounds up.
    Routine ThrowNukes(float duration, float numNukes);
    /// A blast on the first untargeted active zombie in container order; nothing without one.
    void ThrowNuke();
    Routine RadiusDamage(Vec3 target, float radius, float duration);
    /// The share of its health a zombie at `distance` from a blast's centre loses; 0 out of reach.
    static float BlastFraction(float distance, float radius);
    /// Ends the powerup before its time: as when its time runs out, and the strikes and blasts under
    /// way stop too, so that nothing of it reaches the next wave.
    void EndPowerupEarly(Powerup& powerup);

private:
    /// The saved record of the map being played, or null.
    LevelData* FindLevelRecord() const;
    void RestoreBuildings(const std::vector<LevelBuilding>& buildings);
    std::vector<LevelBuilding> SavedBuildings() const;
    /// Saved building records the scene cannot place (an unknown kind); written back unchanged.
    std::vector<LevelBuilding> unplacedBuildings_;

    bool setupStarted_ = false;
    /// Raised when strikes are stopped; a strike or blast of an older round ends at its next wait.
    int nukeRound_ = 0;
    RoutineId pendingTutorial_;
};

}  // namespace qm
