/*
 * Turns the scene files into live objects in two passes: every text is read and parsed first, then
 * the parsed files are built into the world one after another. One registry, one set of links and
 * one table of actions serve all files of a build, so a component in one file can refer to one in
 * another. The readers have to be registered before the first file is built, and the links are
 * finished only after the last. The state dump entries come at the end, on the objects of the
 * controllers that the content has created by then.
 */
#include "scenes/GameScene.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "engine/PopupStack.h"
#include "engine/PopupStackDump.h"
#include "battle/GameStateDump.h"
#include "battle/WallStateDump.h"
#include "progression/UpgradeStateDump.h"
#include "progression/ProgressionStateDump.h"
#include "progression/PowerupStateDump.h"
#include "scenes/ComponentReaders.h"
#include "scenes/GameLayers.h"
#include "scenes/SceneContent.h"
#include "scenes/StateDumpEntry.h"
#include "services/DailyStateDump.h"
#include "services/Purchaser.h"
#include "services/StoreStateDump.h"
#include "towers/WorkerSpawner.h"
#include "towers/WorkerStateDump.h"
#include "ui/SettingsStateDump.h"
#include "ui/TutorialStateDump.h"

namespace qm {

// Keeps the order in which Resources lists the names; the files are built in exactly this order,
// so a parent's file has to come before those that attach to it.
std::vector<std::string> GameScene::SceneFiles(const Resources& resources) {
    std::vector<std::string> files;
    // Eleven is the length of "scenes/game": "scenes/game-enemies.json" passes,
    // "scenes/intro.json" does not. A name shorter than that compares unequal and is skipped.
    for (const std::string& name : resources.List("scenes"))
        if (name.compare(0, 11, "scenes/game") == 0) files.push_back(name);
    return files;
}

// Each call adds one group of component readers and button calls to the same context. A new group
// needs its call here, or the content that uses it finds no reader.
void GameScene::RegisterReaders(ReaderContext& context) {
    RegisterEngineReaders(context);
    RegisterBattleReaders(context);
    RegisterEnemyReaders(context);
    RegisterFieldReaders(context);
    RegisterTowerReaders(context);
    RegisterWallReaders(context);
    RegisterWorkerReaders(context);
    RegisterSoundReaders(context);
    RegisterUpgradeReaders(context);
    RegisterUiReaders(context);
    RegisterProgressionReaders(context);
    RegisterPowerupReaders(context);
    RegisterStoreReaders(context);
    RegisterNoticeReaders(context);
    RegisterAdReaders(context);
    RegisterDailyReaders(context);
    RegisterTutorialReaders(context);
}

// Parsing all files before building any means that an unreadable or malformed one throws while the
// world is still untouched. An error in the second pass can leave it partly built.
void GameScene::Build(World& world, StateDump& dump, const Resources& resources) {
    std::vector<File> files;
    for (const std::string& name : SceneFiles(resources)) {
        const std::optional<std::string> text = resources.ReadText(name);
        if (!text) throw ContentError(name + ": cannot be read");
        try {
            files.push_back({name, SceneContent::Parse(*text)});
        } catch (const ContentError& e) {
            // The parser sees only the text, so the file name is put in front of its message here.
            throw ContentError(name + ": " + e.what());
        }
    }
    if (files.empty()) throw ContentError("no game scene files (scenes/game*.json) among the resources");
    Build(world, dump, files);
}

// The registry, links and actions are locals that last for this one build. Their order matters:
// the links need the content, and the content needs the registry, which is still empty at that
// point and is filled by RegisterReaders before the loop.
void GameScene::Build(World& world, StateDump& dump, const std::vector<File>& files) {
    GameLayers::Define();
    ComponentRegistry registry;
    SceneContent content(registry);
    SceneLinks links(world, content);
    SceneActions actions;
    ReaderContext context{registry, links, actions};
    RegisterReaders(context);
    for (const File& file : files) {
        try {
            content.Build(world, file.content);
        } catch (const ContentError& e) {
            throw ContentError(file.name + ": " + e.what());
        }
    }
    // Waits for the whole loop because a component in game.json may refer to one in
    // game-enemies.json, which does not exist until that file is built.
    links.Finish();
    // The game's dump members live as long as the controller does.
    if (Game* game = world.Single<Game>()) {
        game->gameObject().AddComponent<StateDumpEntry>(dump, &GameStateDump::Write, GameStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &WallStateDump::Write, WallStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &UpgradeStateDump::Write, UpgradeStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &SettingsStateDump::Write, SettingsStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &ProgressionStateDump::Write, ProgressionStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &PowerupStateDump::Write, PowerupStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &DailyStateDump::Write, DailyStateDump::kMembers);
        game->gameObject().AddComponent<StateDumpEntry>(dump, &TutorialStateDump::Write, TutorialStateDump::kMembers);
    }
    if (PopupStack* stack = PopupStack::Find(world)) {
        stack->gameObject().AddComponent<StateDumpEntry>(dump, &PopupStackDump::Write);
    }
    // The store and the worker spawner are optional, like the controller and the popup stack
    // above: content without them builds normally and gets no such dump entry.
    if (Purchaser* store = world.Single<Purchaser>())
        store->gameObject().AddComponent<StateDumpEntry>(dump, &StoreStateDump::Write, StoreStateDump::kMembers);
    if (WorkerSpawner* spawner = world.Single<WorkerSpawner>())
        spawner->gameObject().AddComponent<StateDumpEntry>(dump, &WorkerStateDump::Write, WorkerStateDump::kMembers);
}

void BuildGameScene(World& world, StateDump& dump, const Resources& resources) {
    GameScene::Build(world, dump, resources);
}

}  // namespace qm
