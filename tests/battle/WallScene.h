/*
 * Wires the scene object by object instead of loading it, so tests can buy expansions, change the
 * wall level and read back what was saved or sent. The constructor makes the data manager first,
 * then the spawner, the field and the popups, and the controller last, on an inactive object whose
 * references are all set before it wakes. One step then lets everything start. After that a test
 * moves time with Run and reads the results through SavedFile, Bought and StatsOfType.
 */
#pragma once
// A battle's wall in a headless world: the data manager holding the configuration and the saved
// state (its start-up never runs, so nothing is downloaded or loaded), a wave spawner with its
// defeat panel, the controller with the wall health panel and the wall colliders, three base
// expansions and the two purchase popups.

#include "state/Config.h"
#include "state/DataManager.h"
#include "battle/ExpandBarricade.h"
#include "battle/ExpandTowers.h"
#include "battle/Game.h"
#include "battle/WallDamageAnimation.h"
#include "battle/WallExtend.h"
#include "data/SaveFile.h"
#include "enemies/EnemySpawner.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace qm::test {

class WallScene {
public:
    static constexpr float kFrame = 1.0f / 60;
    // Given to each popup's animator and public, so a test can run the world just past the closing
    // of a popup.
    static constexpr float kPopupClose = 0.3f;
    // Equal to the number of entries in baseCosts; change the two together.
    static constexpr int kExpansions = 3;

    WallScene() : services(Options(dir)) {
        DataManager::Context context;
        // The manager keeps a pointer to a member of this scene, so the member has to outlive the
        // world.
        context.services = &view;
        context.config.backend_url = "http://backend.test/";
        // Awake alone: a disabled manager never starts, so it only holds the state.
        SceneObject* dmObject = world.CreateObject("DataManager");
        // The order matters: the component is added while the object is inactive and disabled
        // before the object becomes active, so that waking is not followed by a start.
        dmObject->SetActive(false);
        dm = dmObject->AddComponent<DataManager>(context);
        dm->SetEnabled(false);
        dmObject->SetActive(true);
        // Set by hand because the start-up does not run. SavedFile reads from the same path.
        dm->saveGameFile = services.storage.PathOf(Config::savedata_file);
        // The key must be the one SetWallLevel looks for.
        dm->gm.upgradesData.emplace_back("wall_hp", "wall", "Wall", "", "", 0, 0, 200.0f, 50.0f, 2000.0f,
                                         false);
        dm->gm.baseExpansionMinWave = 5;
        dm->gm.baseCosts = {40, 80, 120};
        dm->data.gems = 100;

        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        levelEnd = world.CreateObject("LevelEnd", canvas);
        levelEnd->SetActive(false);
        spawner = world.CreateObject("EnemySpawner")->AddComponent<EnemySpawner>();
        spawner->levelEnd.Reset(levelEnd);

        BuildWallPanel(canvas);
        BuildField();
        expandTowers = BuildPopup<ExpandTowers>(canvas, "ExpandTowers");
        expandBarricade = BuildPopup<ExpandBarricade>(canvas, "ExpandBarricades");

        SceneObject* gameObject = world.CreateObject("GameController");
        // Inactive until the references below are set; a controller that woke earlier would find
        // them empty.
        gameObject->SetActive(false);
        game = gameObject->AddComponent<Game>();
        game->wall.Reset(wallPanel);
        game->wallAnimator.Reset(wallAnimator);
        game->wallProgress.Reset(wallBar);
        game->wallText.Reset(wallText);
        game->wallCurLevel.Reset(wallLevel);
        game->wallExtend.Reset(extend);
        game->expandTowers.Reset(expandTowers);
        game->expandBarricades.Reset(expandBarricade);
        // The front pieces come first, then the extensions and the segments between, including
        // those of expansions that are not bought yet.
        for (SceneObject* piece : basePieces)
            game->allWallColliders.emplace_back(piece->GetComponent<BoxCollider2D>());
        for (SceneObject* piece : pieces)
            game->allWallColliders.emplace_back(piece->GetComponent<BoxCollider2D>());
        for (SceneObject* piece : segments)
            game->allWallColliders.emplace_back(piece->GetComponent<BoxCollider2D>());
        gameObject->SetActive(true);
        world.Step(kFrame, kFrame);
    }

    // A copy would hold pointers into the first scene's world and services.
    WallScene(const WallScene&) = delete;
    WallScene& operator=(const WallScene&) = delete;
    // Shutdown runs every OnDestroy, so the single-instance pointers are cleared for the next test.
    ~WallScene() { world.Shutdown(); }

    // Rounds up to whole frames, so Run(kPopupClose) covers about 18 of them.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame, kFrame);
    }
    // Changes the level in place if the upgrade is already recorded and adds an entry otherwise,
    // so there is no second one. It only edits the saved state: the controller is not told, and a
    // test that needs the wall updated has to cause that itself.
    void SetWallLevel(int level) {
        for (UpgradeData& u : *dm->data.upgradeData)
            if (u.upgradeType == "wall_hp") {
                u.level = level;
                return;
            }
        dm->data.upgradeData->push_back({"wall_hp", level});
    }
    /// Statistics requests sent with this type.
    int StatsOfType(const std::string& extra) const {
        // Counts the requests whose address contains the text anywhere, so the text must be
        // specific enough not to match another request.
        int n = 0;
        for (const std::string& url : services.scriptedHttp->Requests())
            n += url.find(extra) != std::string::npos;
        return n;
    }
    SaveData SavedFile() const {
        (void)dm->Flush();
        // The state is flushed first, so changes still waiting to be written are in the file. A
        // file that cannot be read gives -1 gems, a value that no ordinary state has, so a
        // comparison fails clearly.
        SaveData saved;
        std::string error;
        if (!ReadSaveFile(dm->saveGameFile, saved, error)) saved.gems = -1;
        return saved;
    }
    // No list and an empty list look the same here: nothing bought.
    std::vector<int> Bought() const { return dm->data.wallExtends.value_or(std::vector<int>{}); }

    // The order of these members matters. The services are built from the folder and the view from
    // the services; on destruction the world goes first and the folder last.
    TempDir dir;
    HeadlessServices services;
    Services view = services.View();
    World world;

    DataManager* dm = nullptr;
    EnemySpawner* spawner = nullptr;
    Game* game = nullptr;
    WallExtend* extend = nullptr;
    ExpandTowers* expandTowers = nullptr;
    ExpandBarricade* expandBarricade = nullptr;

    SceneObject* levelEnd = nullptr;
    SceneObject* wallPanel = nullptr;
    Animator* wallAnimator = nullptr;
    Image* wallBar = nullptr;
    Label* wallText = nullptr;
    Label* wallLevel = nullptr;
    std::vector<SceneObject*> basePieces, buttons, pieces, segments, barricadeButtons, barricades;

private:
    static HeadlessServices::Options Options(const TempDir& d) {
        HeadlessServices::Options o;
        o.dataDirectory = d.Path().string();
        return o;
    }

    // Puts the piece on the ground plane at z 0 with a collider, which the constructor later
    // collects for the controller.
    static SceneObject* Piece(World& w, const std::string& name, SceneObject* parent, Vec2 at) {
        SceneObject* o = w.CreateObject(name, parent);
        o->SetLocalPosition(Vec3{at, 0});
        o->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
        return o;
    }

    void BuildWallPanel(SceneObject* canvas) {
        wallPanel = world.CreateObject("WallPanel", canvas);
        wallPanel->AddComponent<UIRect>();
        wallAnimator = wallPanel->AddComponent<Animator>(WallDamageAnimation::Controller(0.4f));
        wallBar = world.CreateObject("Bar", wallPanel)->AddComponent<Image>();
        wallText = world.CreateObject("Text", wallPanel)->AddComponent<Label>();
        wallLevel = world.CreateObject("Level", wallPanel)->AddComponent<Label>();
    }

    void BuildField() {
        SceneObject* wallRoot = world.CreateObject("Wall");
        basePieces = {Piece(world, "Front1", wallRoot, {-2, 4}), Piece(world, "Front2", wallRoot, {2, 4})};
        SceneObject* extendObject = world.CreateObject("WallExtend");
        extend = extendObject->AddComponent<WallExtend>();
        // Each round adds one entry to all five lists, so index i - 1 in each belongs to expansion
        // i. Expansion 2 has its piece at x 12, y 8 and its segment at x 12, y 4.
        for (int i = 1; i <= kExpansions; ++i) {
            const std::string n = std::to_string(i);
            buttons.push_back(world.CreateObject("Buy" + n));
            pieces.push_back(Piece(world, "Extend" + n, wallRoot, {float(i) * 6, 8}));
            segments.push_back(Piece(world, "Between" + n, wallRoot, {float(i) * 6, 4}));
            barricadeButtons.push_back(world.CreateObject("BuyBarricade" + n));
            barricades.push_back(world.CreateObject("Barricade" + n));
        }
        for (SceneObject* o : buttons) extend->buttonsExtendBase.emplace_back(o);
        for (SceneObject* o : pieces) extend->wallExtends.emplace_back(o);
        for (SceneObject* o : segments) extend->barricadeBetween.emplace_back(o);
        for (SceneObject* o : barricadeButtons) extend->buttonBarricade.emplace_back(o);
        for (SceneObject* o : barricades) extend->barricades.emplace_back(o);
    }

    // T must have the members animator, cost and buttonBuy, which both purchase popups share.
    template <typename T>
    T* BuildPopup(SceneObject* canvas, const std::string& name) {
        SceneObject* o = world.CreateObject(name, canvas);
        // Hidden from the start, as a popup is until it is opened.
        o->SetActive(false);
        o->AddComponent<UIRect>();
        T* popup = o->AddComponent<T>();
        popup->animator.Reset(o->AddComponent<Animator>(AnimatorController::Panel(0.2f, kPopupClose, true)));
        popup->cost.Reset(world.CreateObject("Cost", o)->AddComponent<Label>());
        SceneObject* buy = world.CreateObject("ButtonBuy", o);
        buy->AddComponent<UIRect>();
        popup->buttonBuy.Reset(buy->AddComponent<Button>());
        return popup;
    }
};

}  // namespace qm::test
