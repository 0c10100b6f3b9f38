#pragma once
// The battle rhythm of a map: composes each wave from the wave plan, places its zombies on a ring
// around the crafter, lets them onto the field from the zombie pool as capacity allows, counts
// kills, and closes the wave 3.5 s after the last one. Also switches the idle and battle parts of
// the screen, keeps the remaining-zombie counter and clears the field for a retry. One per scene,
// found in its world's registry.

#include "engine/FieldTable.h"
#include "enemies/EnemySpawn.h"
#include "enemies/ObjectPoolItem.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qm {

class Animator;
class Label;

class EnemySpawner : public ComponentOf<EnemySpawner> {
public:

    EnemySpawner() = default;
    EnemySpawner(const EnemySpawner& other);
    ~EnemySpawner() override;

    ObjectRef enemyContainer;
    /// By kind: walk, crawl, big, boss.
    std::vector<ObjectRef> enemyTemplates;
    int enemyCount = 0;
    int enemyKilled = 0;
    Handle<Animator> animatorEnemy;
    ObjectRef buttonSpawn;
    Handle<Label> enemyText;
    ObjectRef waveStart;
    ObjectRef waveClear;
    ObjectRef waveBoss;
    ObjectRef levelEnd;
    ObjectRef footer;
    ObjectRef waveIndicator;
    ObjectRef leftIdle;
    int wave = 0;
    float spawnTime = 0;
    float timeInterval = 0;
    bool waveActive = false;
    std::vector<ObjectRef> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;
    int maxZombies = 150;
    int curZombies = 0;
    int curZombieIndex = 0;
    int totalZombies = 0;
    int killedZombies = 0;
    std::vector<EnemySpawn> zombiesList;
    ObjectRef crafter;
    Vec3 crafterPosition{};
    float minOffset = 0;
    float maxOffset = 0;

    template <typename V>
    static void Fields(V& v) {
        v.Link("enemyContainer", &EnemySpawner::enemyContainer);
        v.Template("enemyTemplates", &EnemySpawner::enemyTemplates);
        v.Value("itemsToPool", &EnemySpawner::itemsToPool);
        v.Value("maxZombies", &EnemySpawner::maxZombies);
        v.Link("animatorEnemy", &EnemySpawner::animatorEnemy);
        v.Link("buttonSpawn", &EnemySpawner::buttonSpawn);
        v.Link("enemyText", &EnemySpawner::enemyText);
        v.Link("waveStart", &EnemySpawner::waveStart);
        v.Link("waveClear", &EnemySpawner::waveClear);
        v.Link("waveBoss", &EnemySpawner::waveBoss);
        v.Link("levelEnd", &EnemySpawner::levelEnd);
        v.Link("footer", &EnemySpawner::footer);
        v.Link("waveIndicator", &EnemySpawner::waveIndicator);
        v.Link("leftIdle", &EnemySpawner::leftIdle);
    }

    void Awake() override;
    void OnDestroy() override;

    void Setup();
    /// The start-wave button.
    void SpawnEnemy();
    void SetState();
    void GetNumberOfEnemies(float gold);
    Routine ZombieSpawner();
    Routine SpawnEnemies();
    SceneObject* GetEnemyTemplate(enemyTypes type) const;
    SceneObject* GetPooledObject(const std::string& tag);
    void StartPooler();
    void UpdateEnemy(int count, bool baited);
    bool CanSpawn() const;
    bool GetGemChance() const;
    void UpdateEnemyText();
    Routine FinishedWave();
    void KillEnemies();
    void RestartLevel();
    Vec3 GetDirectionPosition(float angle) const;
    Vec3 GetSpawnPosition(Vec3 center, float min, float max) const;
    Routine Groan();
    Routine WaveBoss();

    /// The zombies on the field for the state dump: how many, and how many of each kind.
    void WriteState(nlohmann::ordered_json& state) const;

private:
    /// Sets the bool "Close" on the panel's animator, which plays its closing animation; a panel
    /// without one is hidden at once.
    static void Close(SceneObject* panel);
    static void Show(SceneObject* panel);
    /// The start-wave button calls SpawnEnemy; bound once, when the battle is set up.
    void BindSpawnButton();
    bool spawnButtonBound_ = false;
};

}  // namespace qm
