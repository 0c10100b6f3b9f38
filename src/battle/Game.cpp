#include "battle/Game.h"

#include <algorithm>

#include "state/DataManager.h"
#include "battle/BuildingSlot.h"
#include "battle/GameEvents.h"
#include "battle/Building.h"
#include "battle/WallExtend.h"
#include "enemies/EnemySpawner.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "services/AnalyticsManager.h"
#include "towers/Tower.h"
#include "towers/WorkerSpawner.h"
#include "ui/SoundManager.h"
#include "engine/Camera.h"
#include "engine/Label.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace qm {

void Game::Awake() {
    // One controller per scene: a second one removes itself and the first keeps running.
    if (Game* other = world().Single<Game>(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().RegisterSingle(this);
    // The run time's speed outlives a scene reload; a new battle starts at the speed it shows.
    world().time().timeScale = static_cast<float>(timeScale);
    if (DataManager* dm = world().Single<DataManager>()) {
        GameSceneLink link;
        link.owner = Handle<Component>(this);
        link.Setup = [this] { Setup(); };
        link.SaveCurrentLevel = [this] { SaveCurrentLevel(); };
        link.gameLoaded = [this] { return gameLoaded; };
        link.baseShown = [this] { return gameLoaded && !(loadingCover && loadingCover->activeInHierarchy()); };
        link.maxBullets = [this] { return maxBullets; };
        dm->SetGameSceneLink(std::move(link));
    }
}

void Game::Start() {
    // A restart reloads the scene on its own; the new controller sets itself up on its first frame.
    DataManager* dm = world().Single<DataManager>();
    if (dm && dm->restarting && dm->dataLoaded) {
        Setup();
        dm->restarting = false;
    }
}

void Game::OnEnable() {
    // The wall text is translated again when the language changes.
    if (world().Single<Game>() == this) GameEvents::LanguageChange(world()).Add(this, [this] { UpdateWallStats(); });
}

void Game::OnDisable() { GameEvents::LanguageChange(world()).Remove(this); }

void Game::OnDestroy() {
    world().UnregisterSingle(this);
}

void Game::Setup() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) {
        LogError("Game.Setup: no data manager; the battle cannot be set up");
        return;
    }
    // The data manager may ask again after the controller has set itself up after a restart; a
    // second set-up would start every routine twice.
    if (setupStarted_) return;
    if (!dm->curLevel) {
        if (dm->gm.levelsData.empty()) {
            LogError("Game.Setup: the configuration has no map");
            return;
        }
        dm->curLevel = dm->gm.levelsData.front();
    }
    setupStarted_ = true;
    if (AnalyticsManager* a = world().Single<AnalyticsManager>()) a->SetScreen("Level" + std::to_string(dm->curLevel->level));
    CheckForNextTutorialStep(true, 2);
    SetupLevel();
    gameOver = false;
    gameLoaded = true;
    if (Camera* camera = mainCamera.Get()) camera->eventMask = LayerMask::GetMask({"MouseEvents"});
}

void Game::SetupLevel() {
    DataManager& dm = *world().Single<DataManager>();
    for (Powerup& p : dm.gm.powerupData) p.isActive = false;
    LoadLevelData();
    UpdateWorkerLoad();
    if (WallExtend* extend = wallExtend.Get()) extend->Setup();
    FindActiveWallColliders();
    if (EnemySpawner* spawner = world().Single<EnemySpawner>()) spawner->Setup();
    if (WorkerSpawner* workers = world().Single<WorkerSpawner>()) workers->Setup();
    ShowWall();
    ShowDaily();
    ShowQuests();
    ShowTowerLevel();
    ShowRate();
    if (Powerups* bar = powerups.Get()) bar->CreateButtons();
    if (PowerupsIdle* bar = powerupsIdle.Get()) bar->CreateButtons();
    UpdateMoney();
    UpdateWallLevel(false);
    StartRoutine(BulletUpdate());
    StartRoutine(CheckQuests());
    if (SoundManager* sound = world().Single<SoundManager>()) sound->PlayMusicNoSpawn();
    StartRoutine(MusicUpdate());
}

Routine Game::MusicUpdate() {
    for (;;) {
        const EnemySpawner* spawner = world().Single<EnemySpawner>();
        if (SoundManager* sound = world().Single<SoundManager>()) {
            if (spawner && spawner->enemyCount > 0)
                sound->PlayMusicSpawn();
            else
                sound->PlayMusicNoSpawn();
        }
        co_await WaitSeconds(0.1f);
    }
}

LevelData* Game::FindLevelRecord() const {
    DataManager& dm = *world().Single<DataManager>();
    if (!dm.curLevel || !dm.data.levelData) return nullptr;
    auto& records = *dm.data.levelData;
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const LevelData& r) { return r.level == dm.curLevel->level; });
    return it == records.end() ? nullptr : &*it;
}

void Game::LoadLevelData() {
    const LevelData* record = FindLevelRecord();
    const int map = world().Single<DataManager>()->curLevel->level;
    if (!record)
        if (AnalyticsManager* a = world().Single<AnalyticsManager>()) a->LogEvent("level", "start", map);
    if (record) {
        if (EnemySpawner* spawner = world().Single<EnemySpawner>()) {
            spawner->enemyKilled = record->zombiesKilled;
            spawner->wave = record->wave;
            spawner->spawnTime = record->spawnTime;
            spawner->timeInterval = record->timeInterval;
        }
        ShowWaveNumber();
        if (record->buildings) RestoreBuildings(*record->buildings);
        FixTowers();
        if (AnalyticsManager* a = world().Single<AnalyticsManager>()) a->LogEvent("level", "resume", map);
    }
    StartRoutine(WaitAndConnect());
}

void Game::RestoreBuildings(const std::vector<LevelBuilding>& buildings) {
    SceneObject* container = buildingContainer.Get();
    if (!container) return;
    unplacedBuildings_.clear();
    // A base always has its crafter: without a saved one (a damaged file), the scene's stays.
    const bool savedCrafter = std::any_of(buildings.begin(), buildings.end(), [](const LevelBuilding& b) {
        return b.nodeType.value_or("") == "Crafter";
    });
    if (!savedCrafter) LogWarning("restore: the saved base has no crafter; the scene's own one stays");
    for (SceneObject* child : container->Children()) {
        const Building* node = child->GetComponent<Building>();
        if (savedCrafter || !node || node->nodeType != "Crafter") world().Destroy(child);
    }
    // What the level can hold: one crafter (the scene's, when the file has none) and a tower per
    // slot. Records beyond that cost no memory: they are kept for the next save, not built (a file of
    // 5,000 towers took 1.9 GiB and 9 s to start).
    bool crafterBuilt = false;
    size_t towersBuilt = 0;
    std::vector<int> takenSlots;
    for (const LevelBuilding& saved : buildings) {
        const std::string type = saved.nodeType.value_or("");
        SceneObject* original = type == "Crafter" ? nodeCrafter.Get() : type == "Tower" ? nodeTower.Get() : nullptr;
        const bool slotTaken =
            std::find(takenSlots.begin(), takenSlots.end(), saved.buildSlot) != takenSlots.end();
        const bool room = type == "Crafter" ? !crafterBuilt : towersBuilt < buildingSlots.size() && !slotTaken;
        if (!original || !original->GetComponent<Building>() || !room) {
            // Kept for the next save: a later version, or a repaired file, may place it.
            unplacedBuildings_.push_back(saved);
            continue;
        }
        if (type == "Crafter") {
            crafterBuilt = true;
        } else {
            ++towersBuilt;
            takenSlots.push_back(saved.buildSlot);
        }
        SceneObject* copy = world().Instantiate(*original, container);
        copy->SetLocalRotation(0);
        copy->SetLocalPosition({saved.position_x, saved.position_y, saved.position_z});
        copy->name = type;
        Building* node = copy->GetComponent<Building>();
        if (!node) continue;
        if (type == "Tower") {
            // A tower whose slot number matches no slot stays where it was saved, without a slot.
            for (const auto& slot : buildingSlots) {
                if (!slot || slot->index != saved.buildSlot) continue;
                node->buildingSlot = slot;
                slot->Build();
                node->PlaceOn(*slot);
                break;
            }
            Tower* tower = copy->GetComponent<Tower>();
            if (tower) tower->MakeItActive();
            node->UpgradeLevel(saved.level, false);
            if (tower) tower->bullets = saved.bullets;
        } else {
            node->UpgradeLevel(saved.level, false);
        }
    }
}

Routine Game::WaitAndConnect() {
    // By now the buildings the restore removed are gone: upgrades reach, and the paths are scanned on,
    // the restored ones alone.
    co_await NextFrame();
    if (const DataManager* dm = world().Single<DataManager>(); dm && dm->data.buildData)
        for (const BuildData& build : *dm->data.buildData) UpgradeNodes(build.buildType.value_or(""), build.level);
    UpgradeTowers();
    UpdateMoney();
    RescanPaths();
    // The base now shows as saved: lift the cover.
    UpdateBulletTotals();
    if (SceneObject* cover = loadingCover.Get()) cover->SetActive(false);
}

void Game::ShowWaveNumber() {
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    if (Label* label = wave.Get(); label && spawner) label->SetText(std::to_string(spawner->wave + 1));
}

void Game::SaveCurrentLevel() {
    // Before set-up (the app sent to the background while the scene loads) the scene holds no
    // restored base yet, and saving it would overwrite the real one. After a defeat the base saved
    // when the wave started is the one the restart tries again.
    if (!gameLoaded || gameOver) return;
    DataManager& dm = *world().Single<DataManager>();
    LevelData* record = FindLevelRecord();
    if (!record) {
        if (!dm.data.levelData) dm.data.levelData.emplace();
        record = &dm.data.levelData->emplace_back();
    }
    record->level = dm.curLevel->level;
    if (const EnemySpawner* spawner = world().Single<EnemySpawner>()) {
        record->zombiesKilled = spawner->enemyKilled;
        record->wave = spawner->wave;
        record->spawnTime = spawner->spawnTime;
        record->timeInterval = spawner->timeInterval;
    }
    record->buildings = SavedBuildings();
    dm.Save();
    ShowWall();
    ShowDaily();
    ShowQuests();
    ShowTowerLevel();
    ShowRate();
}

std::vector<LevelBuilding> Game::SavedBuildings() const {
    std::vector<LevelBuilding> list;
    const SceneObject* container = buildingContainer.Get();
    if (!container) return list;
    for (const SceneObject* child : container->Children()) {
        const Building* node = child->GetComponent<Building>();
        // A building on its way out (merged away, removed) is no longer part of the base.
        if (!node || node->isDeleting || child->IsBeingDestroyed()) continue;
        const Vec3 p = child->localPosition();
        // A tower keeps its ammunition and its slot number; a crafter has neither.
        const Tower* tower = child->GetComponent<Tower>();
        const BuildingSlot* slot = node->buildingSlot.Get();
        list.emplace_back(node->nodeType, node->nodeLevel, p.x, p.y, p.z, tower ? tower->bullets : 0.0f,
                          tower && slot ? slot->index : 0);
    }
    list.insert(list.end(), unplacedBuildings_.begin(), unplacedBuildings_.end());
    return list;
}

void Game::RestartLevel() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    dm->restarting = true;
    dm->OpenGameScene();
}

void Game::ChangeTimeScale() {
    timeScale = timeScale >= 32 ? 1 : timeScale * 2;
    world().time().timeScale = static_cast<float>(timeScale);
    if (textTime) textTime->SetText(std::to_string(timeScale));
}

}  // namespace qm
