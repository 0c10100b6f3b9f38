/*
 * Builds a complete small battle in its constructor, so that a derived test starts with a field
 * that is ready for its first wave. A test then replaces the wave plan with Plan, starts the wave
 * on the spawner and moves time on with Run. It reads the outcome through OnField, which walks the
 * spawner's pool, and StatsWith, which searches the recorded HTTP requests. The build order
 * matters: the templates and the HUD must exist before the spawner is wired to them, and one frame
 * must run before the spawner's Setup.
 */
#pragma once
// A small battle for the zombie and wave tests: the data manager holding a configuration the test
// sets, the game controller, a wall across the field with roaming points in front of it, the path
// grid, the wave spawner with the shipped zombie templates (read from the game's scene file), and
// the HUD objects the spawner switches. Time runs in fixed steps of 1/60 s.

#include "state/DataManager.h"
#include "battle/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "../TestWorld.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/ComponentReaders.h"
#include "scenes/GameLayers.h"
#include "scenes/GameScene.h"
#include "scenes/SceneContent.h"

#include "engine/BoxCollider2D.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/StateDump.h"
#include "engine/World.h"
#include "pathfinding/PathGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {

constexpr float kFrame = 1.0f / 60;

// Keeps only the "templates" part of the scene file, so building the result creates none of the
// scene's other content. A file that cannot be opened leaves the text empty, and the parser throws
// on that, as at() does when the key is absent.
inline nlohmann::ordered_json EnemyTemplatesContent() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/assets/scenes/game-enemies.json");
    std::stringstream text;
    text << in.rdbuf();
    auto all = nlohmann::ordered_json::parse(text.str());
    nlohmann::ordered_json content;
    content["templates"] = all.at("templates");
    return content;
}

class BattleFixture : public WorldFixture {
protected:
    BattleFixture() {
        // A fixed seed makes the random draws, such as sizes, speeds and places, repeat from run
        // to run. It comes first so that nothing built below draws from an unseeded generator.
        GlobalRandom().Seed(12345);
        GameLayers::Define();
        MakeDataManager();
        SceneObject* controller = world.CreateObject("GameController");
        game = controller->AddComponent<Game>();
        game->buildingContainer.Reset(world.CreateObject("Buildings"));
        crafter = world.CreateObject("Crafter", game->buildingContainer.Get());
        SceneObject* wall = world.CreateObject("Wall");
        for (int i = 0; i < 4; ++i) {
            SceneObject* piece = world.CreateObject("Piece" + std::to_string(i + 1), wall);
            piece->layer = GameLayers::kWall;
            // The centres fall at x = -6, -2, 2 and 6. Each piece is 3.9 wide, which leaves gaps
            // of 0.1, and 0.5 high around y = 4, so the edge facing the zombies lies at y = 4.25.
            // Tests rely on that number.
            piece->SetLocalPosition(Vec3{-6.0f + 4.0f * static_cast<float>(i), 4, 0});
            game->allWallColliders.emplace_back(piece->AddComponent<BoxCollider2D>(Vec2{3.9f, 0.5f}));
        }
        SceneObject* targets = world.CreateObject("Targets");
        const Vec2 points[] = {{-4, 7}, {0, 7}, {4, 7}, {-2, 8}, {2, 8}};
        for (size_t i = 0; i < std::size(points); ++i) {
            SceneObject* t = world.CreateObject("Target" + std::to_string(i + 1), targets);
            t->SetLocalPosition(Vec3{points[i], 0});
            game->targets.emplace_back(t);
        }
        SceneObject* gridObject = world.CreateObject("PathGrid");
        grid = gridObject->AddComponent<PathGrid>();
        grid->settings.center = {0, 2};
        grid->settings.width = 200;
        grid->settings.height = 200;
        grid->obstacleLayers = {GameLayers::kWallName};
        MakeHud();
        BuildTemplates();
        MakeSpawner();
        game->gameLoaded = true;
        world.Step(kFrame, kFrame);  // the grid scans on its first step
        game->FindActiveWallColliders();
        spawner->Setup();
    }

    // The holder is switched off before the component is added, which leaves time to disable the
    // component before the holder wakes. The save file goes into the temporary directory, so tests
    // do not share a save.
    void MakeDataManager() {
        DataManager::Context context;
        context.services = &view;
        context.config.backend_url = "http://backend.test/";
        SceneObject* holder = world.CreateObject("DataManager");
        holder->SetActive(false);
        dm = holder->AddComponent<DataManager>(context);
        // Woken for its instance and fields only: the start-up would download and load scenes.
        dm->SetEnabled(false);
        holder->SetActive(true);
        dm->saveGameFile = (dir.Path() / "qm.dat").string();
        // Each of the first four rows is one kind, in the order z1, z2, z3, b1, and starts with
        // its base health and the gain per finished wave. A walker after 40 waves has 20 + 6 * 40
        // = 260.
        dm->gm.wavesData = Waves(20, 6, 2, 3,       // walkers fast enough for short tests
                                 30, 8, 1.5f, 2,    //
                                 120, 25, 1.5f, 2,  //
                                 500, 60, 1.5f, 2,  //
                                 0.3f, 1, {10});
        dm->gm.levelsData = {Level(1, "Test", 0, 0)};
        dm->curLevel = dm->gm.levelsData.front();
        Plan({{0, "z1", 3}});
    }

    // The readers must be registered before Build can use them, and the links are finished once
    // the objects exist. The reader is local, so its name table is copied into templates_ for
    // MakeSpawner to look up later.
    void BuildTemplates() {
        ComponentRegistry registry;
        SceneContent reader(registry);
        SceneActions actions;
        SceneLinks links(world, reader);
        ReaderContext context{registry, links, actions};
        GameScene::RegisterReaders(context);
        reader.Build(world, EnemyTemplatesContent());
        links.Finish();
        for (const auto& [name, t] : reader.templates()) templates_[name] = t;
    }

    // The panels start inactive, so a test that finds one active knows that the spawner switched
    // it on.
    void MakeHud() {
        SceneObject* hud = world.CreateObject("Hud");
        for (const char* name : {"ButtonSpawn", "WaveStart", "WaveClear", "WaveBoss", "LevelEnd", "Footer",
                                 "WaveIndicator", "LeftIdle"})
            world.CreateObject(name, hud)->SetActive(false);
        counter = world.CreateObject("TextEnemies", hud)->AddComponent<Label>();
    }

    void MakeSpawner() {
        SceneObject* holder = world.CreateObject("EnemySpawner");
        spawner = holder->AddComponent<EnemySpawner>();
        spawner->enemyContainer.Reset(world.CreateObject("Enemies", holder));
        const char* names[] = {"ZombieWalker", "ZombieCrawler", "ZombieBig", "ZombieBoss"};
        // Copies per kind at the start, 4 + 2 + 2 + 1 = 9 in the pool. Walkers come first, which
        // is why OnField()[0] is a walker in tests that mix kinds.
        const int amounts[] = {4, 2, 2, 1};
        for (int i = 0; i < 4; ++i) {
            SceneObject* t = templates_.at(names[i]);
            spawner->enemyTemplates.emplace_back(t);
            spawner->itemsToPool.push_back({amounts[i], t, true});
        }
        SceneObject* hud = world.FindByPath("Hud");
        spawner->buttonSpawn.Reset(hud->Find("ButtonSpawn"));
        spawner->waveStart.Reset(hud->Find("WaveStart"));
        spawner->waveClear.Reset(hud->Find("WaveClear"));
        spawner->waveBoss.Reset(hud->Find("WaveBoss"));
        spawner->levelEnd.Reset(hud->Find("LevelEnd"));
        spawner->footer.Reset(hud->Find("Footer"));
        spawner->waveIndicator.Reset(hud->Find("WaveIndicator"));
        spawner->leftIdle.Reset(hud->Find("LeftIdle"));
        spawner->enemyText.Reset(counter);
    }

    // Replaces the whole plan with a single entry. Each group holds an angle in degrees, a kind
    // key and a count. A wave beyond the last entry uses the last one, so one plan can serve
    // several waves in a row.
    void Plan(std::vector<WaveData> groups, int level = 1) {
        dm->gm.wavePlan.clear();
        dm->gm.wavePlan.emplace_back(level, std::move(groups));
    }
    void Run(float seconds) {
        // Rounding matters: 0.2 s should be 12 steps, and cutting off a quotient that falls just
        // below 12 would lose a frame.
        const int steps = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < steps; ++i) world.Step(kFrame, kFrame);
    }
    /// Zombies active and not dying, in pool order.
    std::vector<Enemy*> OnField() const {
        std::vector<Enemy*> out;
        for (const ObjectRef& ref : spawner->pooledObjects)
            if (SceneObject* o = ref.Get())
                if (Enemy* e = o->GetComponent<Enemy>(); e && e->IsActive()) out.push_back(e);
        return out;
    }
    // Counts over the whole life of the fixture, not since the last call, so a test with several
    // waves sees the sum.
    int StatsWith(const std::string& type) const {
        int n = 0;
        for (const std::string& url : services.scriptedHttp->Requests())
            n += url.find(type) != std::string::npos;
        return n;
    }

    std::map<std::string, SceneObject*> templates_;
    StateDump dump;
    DataManager* dm = nullptr;
    Game* game = nullptr;
    PathGrid* grid = nullptr;
    EnemySpawner* spawner = nullptr;
    SceneObject* crafter = nullptr;
    Label* counter = nullptr;
};

}  // namespace qm::test
