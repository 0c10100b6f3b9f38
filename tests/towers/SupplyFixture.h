#pragma once
// A small supplied base for the worker tests: a path grid, the game controller with its building
// container, a crafter, towers with floor colliders, wall delivery points and a worker spawner whose
// template is shaped like the scene's worker (a visual child playing the worker's animations with
// their PickUp and DropOff events, a carried-load picture with its icon).

#include "battle/Game.h"
#include "battle/Building.h"
#include "towers/Tower.h"
#include "towers/Worker.h"
#include "towers/WorkerAnimation.h"
#include "towers/WorkerAnimatorController.h"
#include "towers/WorkerPose.h"
#include "towers/WorkerSpawner.h"

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/LayerMask.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "../TestWorld.h"
#include "engine/World.h"
#include "pathfinding/PathAgent.h"
#include "pathfinding/PathGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

inline constexpr float kStep = 1.0f / 60;
inline constexpr int kBlockLayer = 23;

class SupplyFixture : public WorldFixture {
protected:
    static void SetUpTestSuite() { LayerMask::DefineLayer(kBlockLayer, "WorkerTestBlock"); }

    SupplyFixture() {
        GlobalRandom().Seed(11);
        SceneObject* gridObject = world.CreateObject("Grid");
        grid = gridObject->AddComponent<PathGrid>();
        grid->settings.center = {0, 0};
        grid->settings.cellSize = 0.25f;
        grid->settings.width = 96;
        grid->settings.height = 96;
        grid->obstacleLayers = {"WorkerTestBlock"};

        SceneObject* controller = world.CreateObject("Game Controller");
        game = controller->AddComponent<Game>();
        container = world.CreateObject("Buildings");
        game->buildingContainer.Reset(container);
        game->maxWallHealth = 100;
        game->wallHealth = 100;
        game->maxLoad = 2;
        for (Vec2 at : {Vec2{-3, 8}, Vec2{3, 8}}) {
            SceneObject* point = world.CreateObject("WallTarget", controller);
            point->SetPosition(at);
            game->wallTargets.emplace_back(point);
        }

        crafter = world.CreateObject("Crafter", container);
        crafter->SetPosition(Vec2{0, -5});
        crafter->AddComponent<Building>()->nodeType = "Crafter";

        MakeWorkerTemplate();
        SceneObject* spawnerObject = world.CreateObject("Worker Spawner");
        spawner = spawnerObject->AddComponent<WorkerSpawner>();
        SceneObject* workerContainer = world.CreateObject("Workers");
        workerContainer->SetPosition(Vec3{0, -5, 2});
        spawner->workerContainer.Reset(workerContainer);
        spawner->itemsToPool = {ObjectPoolItem{2, ObjectRef(workerTemplate), true}};
    }

    void MakeWorkerTemplate() {
        workerTemplate = world.CreateTemplate("Worker");
        auto* w = workerTemplate->AddComponent<Worker>();
        w->speed = 4;
        w->resourcesIcons = {Sprite::Rectangle({0.3f, 0.3f}, Color::Rgb(230, 180, 40)),
                             Sprite::Circle(0.15f, Color::Rgb(150, 110, 70))};
        workerTemplate->AddComponent<PathAgent>();
        SceneObject* visual = world.CreateObject("Visual", workerTemplate);
        visual->SetLocalScale({Worker::kVisualScale, Worker::kVisualScale, Worker::kVisualScale});
        visual->AddComponent<Animator>(WorkerAnimatorController::Controller());
        visual->AddComponent<WorkerAnimation>();
        visual->AddComponent<WorkerPose>();
        SceneObject* carry = world.CreateObject("Carry", visual);
        SceneObject* icon = world.CreateObject("Icon", carry);
        icon->AddComponent<SpriteRenderer>();
    }

    /// An active tower of this level at `at`, its footprint a 1.2 x 0.6 box, holding `bullets`.
    Tower* AddTower(Vec2 at, int level, float bullets, bool built = true) {
        SceneObject* o = world.CreateObject("Tower", container);
        o->SetPosition(at);
        auto* node = o->AddComponent<Building>();
        node->nodeType = "Tower";
        node->nodeLevel = level;
        SceneObject* floor = world.CreateObject("Floor", o);
        floor->AddComponent<BoxCollider2D>(Vec2{1.2f, 0.6f});
        auto* tower = o->AddComponent<Tower>();
        world.Step(kStep, kStep);  // the tower takes its stats when it starts
        if (built) {
            tower->MakeItActive();
        } else {
            tower->isActive = false;
            tower->buildingCountdown = 100;
        }
        tower->bullets = bullets;
        return tower;
    }

    /// A worker brought onto the field the way a purchase does.
    Worker* Spawn() {
        std::vector<Worker*> before;
        for (const Handle<Worker>& w : spawner->workers)
            if (w && w->IsActive()) before.push_back(w.Get());
        spawner->SpawnWorker(1);
        for (const Handle<Worker>& w : spawner->workers)
            if (w && w->IsActive() && std::find(before.begin(), before.end(), w.Get()) == before.end())
                return w.Get();
        return nullptr;
    }

    /// Puts `w` in `state` carrying `load` to `tower`, as if it had picked it up there.
    static void Carrying(Worker& w, WorkerState state, float load, Tower* tower) {
        w.workerState = state;
        w.loaded = true;
        w.load = load;
        w.targetTower.Reset(tower);
        w.curTarget = tower ? "Tower" : "Wall";
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Step(kStep, kStep);
    }

    /// Steps until `done` holds or `seconds` have passed; true when it held.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
            world.Step(kStep, kStep);
            if (done()) return true;
        }
        return false;
    }

    PathGrid* grid = nullptr;
    Game* game = nullptr;
    SceneObject* container = nullptr;
    SceneObject* crafter = nullptr;
    SceneObject* workerTemplate = nullptr;
    WorkerSpawner* spawner = nullptr;
};

}  // namespace qm::test
