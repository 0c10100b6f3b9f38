#pragma once
// A small battle field for the field and tower tests and the tower benchmark: a data manager with a
// small configuration, the controller, a camera with pointer routing, a row of slots, the building
// container, a tower template, a zombie container and the general pool with a bullet template.
//
// Slots stand in a row 2 units apart at y = 0 (slot i at x = 2i - 8), those right of the middle on
// the Right side; a building stands 1 unit above its slot.

#include "../TestWorld.h"
#include "../platform/TempDir.h"
#include "state/DataManager.h"
#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "enemies/EnemyBig.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyCrawl.h"
#include "enemies/EnemyNormal.h"
#include "enemies/EnemySpawner.h"
#include "enemies/ObjectPooler.h"
#include "platform/headless/HeadlessServices.h"
#include "towers/Bullet.h"
#include "towers/Tower.h"
#include "towers/TowerAnimations.h"

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/PointerRouter.h"
#include "engine/PointerWiring.h"
#include "engine/SpriteRenderer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

class FieldWorld : public TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kMouseEvents = 8;

    /// `scratch`: where the data directory (the save file) goes.
    explicit FieldWorld(int slotCount = 9, int pooledBullets = 40,
                        const std::filesystem::path& scratch = std::filesystem::temp_directory_path())
        : TestWorld(scratch) {
        LayerMask::DefineLayer(kMouseEvents, "MouseEvents");
        MakeDataManager();
        Camera::SetScreenSize(world, Letterbox::kCanvasSize);
        SceneObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 18;  // the whole row of slots on screen
        camera->eventMask = LayerMask::Of(kMouseEvents);
        pointer.letterbox = Letterbox(Letterbox::kCanvasSize);
        ConnectPointerToMainCamera(pointer, world);

        SceneObject* field = world.CreateObject("Field");
        container = world.CreateObject("Buildings", field);
        SceneObject* slotRow = world.CreateObject("Slots", field);
        enemies = world.CreateObject("Enemies", field);

        SceneObject* controller = world.CreateObject("GameController");
        controller->SetActive(false);
        game = controller->AddComponent<Game>();
        game->buildingContainer.Reset(container);
        towerTemplate = MakeTowerTemplate();
        game->nodeTower.Reset(towerTemplate);
        for (int i = 0; i < slotCount; ++i) {
            SceneObject* o = world.CreateObject("Slot" + std::to_string(i + 1), slotRow);
            o->layer = kMouseEvents;
            o->SetLocalPosition({2.0f * static_cast<float>(i) - 8.0f, 0, 0});
            o->AddComponent<BoxCollider2D>(Vec2{1.5f, 0.9f});
            auto* slot = o->AddComponent<BuildingSlot>();
            slot->index = i + 1;
            slot->direction = o->localPosition().x > 0 ? Direction::Right : Direction::Left;
            slots.push_back(slot);
            game->buildingSlots.emplace_back(slot);
        }
        controller->SetActive(true);

        SceneObject* spawnerObject = world.CreateObject("EnemySpawner");
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<EnemySpawner>();
        spawner->enemyContainer.Reset(enemies);
        spawnerObject->SetActive(true);

        bulletTemplate = world.CreateTemplate("Bullet");
        bulletTemplate->tag = "Bullet";
        bulletTemplate->AddComponent<Bullet>();
        SceneObject* poolObject = world.CreateObject("ObjectPooler");
        pooler = poolObject->AddComponent<ObjectPooler>();
        pooler->itemsToPool.push_back({pooledBullets, ObjectRef(bulletTemplate), true});
        Step();  // the pool fills on its first frame
    }

    ~FieldWorld() {
        world.Shutdown();
        world.UnregisterSingle(dm);
        managerWorld.Shutdown();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame, kFrame);
    }

    /// Sets the saved level of an upgrade.
    void SetUpgradeLevel(const std::string& type, int level) {
        for (UpgradeData& u : *dm->data.upgradeData)
            if (u.upgradeType == type) u.level = level;
    }
    Powerup& PowerupOf(const std::string& type) { return *dm->gm.FindPowerup(type); }

    /// Taps the slot as the player does and lets the new tower through its first frame.
    Building* Buy(int slotIndex) {
        SceneObject& slot = slots[static_cast<size_t>(slotIndex)]->gameObject();
        pointer.Tap(*pointer.TapPointOf(slot));
        Building* node = NodeOnSlot(slotIndex);
        Step();
        return node;
    }
    /// A finished tower of this level on the slot, as a restored one.
    Building* Place(int slotIndex, int level) {
        game->buildingSlot.Reset(slots[static_cast<size_t>(slotIndex)]);
        game->SpawnNode("Tower");
        Building* node = NodeOnSlot(slotIndex);
        node->UpgradeLevel(level, false);
        node->gameObject().GetComponent<Tower>()->MakeItActive();
        Step();
        return node;
    }
    Building* NodeOnSlot(int slotIndex) const {
        for (SceneObject* child : container->Children())
            if (Building* n = child->GetComponent<Building>();
                n && n->buildingSlot == slots[static_cast<size_t>(slotIndex)])
                return n;
        return nullptr;
    }
    std::vector<Building*> Nodes() const {
        std::vector<Building*> out;
        for (SceneObject* child : container->Children())
            if (Building* n = child->GetComponent<Building>(); n && !child->IsBeingDestroyed()) out.push_back(n);
        return out;
    }

    Vec2 ScreenOf(Vec2 worldPoint) const { return camera->WorldToScreenPoint(worldPoint); }
    Vec2 SlotPoint(int slotIndex) const {
        return slots[static_cast<size_t>(slotIndex)]->gameObject().Position2D();
    }
    /// Presses on the building, moves the pointer to `to` over several frames, releases there.
    void Drag(const Building& node, Vec2 to) {
        const Vec2 from = node.gameObject().Position2D();
        pointer.Press(ScreenOf(from));
        for (int i = 1; i <= 6; ++i) {
            Step();
            pointer.Move(ScreenOf(from + (to - from) * (static_cast<float>(i) / 6.0f)));
        }
        pointer.Release(ScreenOf(to));
        Step();
    }

    /// A zombie of the kind under the zombie container, active, with this health.
    template <typename Kind>
    Enemy* AddZombie(Vec2 at, float health) {
        SceneObject* o = world.CreateObject("Zombie", enemies);
        o->SetActive(false);
        o->tag = "Enemy";
        o->SetLocalPosition({at, 0});
        world.CreateObject("AimBody", o);
        world.CreateObject("AimHead", o)->SetLocalPosition({0, 0.5f, 0});
        Enemy* enemy = o->AddComponent<Kind>();
        o->SetActive(true);
        enemy->maxHealth = enemy->health = health;
        return enemy;
    }

    /// Bullets now flying.
    std::vector<Bullet*> Flying() const {
        std::vector<Bullet*> out;
        for (const ObjectRef& ref : pooler->pooledObjects)
            if (ref && ref->activeSelf())
                if (Bullet* b = ref->GetComponent<Bullet>()) out.push_back(b);
        return out;
    }
    /// Back to the pool, and the zombies' damage on the way forgotten, so the next Shoot starts afresh.
    void Recall() {
        for (Bullet* b : Flying()) b->gameObject().SetActive(false);
        for (SceneObject* z : enemies->Children())
            if (Enemy* e = z->GetComponent<Enemy>()) e->damageOnWay = 0;
    }

    PointerRouter pointer{world};
    DataManager* dm = nullptr;
    Game* game = nullptr;
    Camera* camera = nullptr;
    EnemySpawner* spawner = nullptr;
    ObjectPooler* pooler = nullptr;
    SceneObject* container = nullptr;
    SceneObject* enemies = nullptr;
    SceneObject* towerTemplate = nullptr;
    SceneObject* bulletTemplate = nullptr;
    std::vector<BuildingSlot*> slots;

private:
    void MakeDataManager() {
        DataManager::Context context;
        context.services = &view;
        dm = managerWorld.CreateObject("DataManager")->AddComponent<DataManager>(std::move(context));
        // The manager's world never steps (its start-up would download and load scenes); the field's
        // world finds it as its own.
        world.RegisterSingle(dm);
        dm->saveGameFile = (dir.Path() / "qm.dat").string();
        GameMaster& gm = dm->gm;
        gm.settings.emplace(200, 20, 3, 30, true, true, true, true);
        const struct {
            const char* type;
            float start, step, max;
        } upgrades[] = {{"tower_start_level", 1, 1, 10},
                        {"tower_range", 40, 5, 100},
                        {"tower_damage", 25, 5, 500},
                        {"tower_accuracy", 33, 1, 100},
                        {"tower_headshot", 4, 1, 50}};
        for (const auto& u : upgrades) {
            gm.upgradesData.emplace_back(u.type, "tower", u.type, "", "", 0, 1, u.start, u.step, u.max,
                                         false);
            dm->data.upgradeData->push_back({u.type, 0});
        }
        gm.powerupData.emplace_back("tower_frenzy", "Tower frenzy", "", 4000);
        gm.powerupData.emplace_back("battle_drums", "Battle drums", "", 8000);
        gm.upgradeCost = {100, 200, 400};
        gm.upgradeGems = {1, 2, 4};
    }

    /// What the rules touch of a tower: its press area, level pictures with their gun animator, the
    /// bar, the muzzle point, the range circle, the radius marks, the merge effect and the scaffold.
    SceneObject* MakeTowerTemplate() {
        SceneObject* t = world.CreateTemplate("NodeTower");
        t->tag = "Building";
        t->layer = kMouseEvents;
        t->AddComponent<BoxCollider2D>(Vec2{1.4f, 1.4f});
        auto* node = t->AddComponent<Building>();
        node->nodeType = "Tower";
        node->rangeBuild = 1.5f;
        node->canDrag = true;
        auto* tower = t->AddComponent<Tower>();
        tower->levelsPath = "Sprites/Levels";
        SceneObject* levels = world.CreateObject("Levels", world.CreateObject("Sprites", t));
        for (int level = 1; level <= Tower::kLevelLooks; ++level) {
            SceneObject* picture = world.CreateObject("L" + std::to_string(level), levels);
            picture->AddComponent<Animator>(TowerAnimations::Controller(TowerAnimations::kGun));
        }
        world.CreateObject("Refill", t)
            ->AddComponent<Animator>(TowerAnimations::Controller(TowerAnimations::kRefill));
        world.CreateObject("ShootStart", t)->SetLocalPosition({0, 0.6f, 0});
        world.CreateObject("ShootRange", t)->AddComponent<SpriteRenderer>();
        world.CreateObject("Fill", world.CreateObject("Bar", t))
            ->AddComponent<SpriteRenderer>(Sprite::Rectangle({1, 0.1f}, Color::White()));
        for (const char* name : {"BlockRadius", "MergeRadius", "ParticleMerge", "Building", "BuildingOver"})
            world.CreateObject(name, t)->SetActive(false);
        return t;
    }

    World managerWorld;
};

}  // namespace qm::test
