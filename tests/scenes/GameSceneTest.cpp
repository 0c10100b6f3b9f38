/*
 * Builds the shipped game scene and checks that it holds what play needs: resolved references,
 * slots and walls in the right places, paths for zombies and controls that stay apart on the
 * screen. Geometry is tested with physics queries on the wall layer, a model of a tower's range,
 * and a path grid fed from those same wall colliders. Two tests write small scene files into a
 * temporary directory instead, to check file order, late references and error text. Each test
 * makes its own world, so a changed game speed or an activated banner does not reach the next one.
 */
#include "battle/Game.h"
#include "engine/World.h"
#include "enemies/ObjectPooler.h"
#include "platform/TempDir.h"
#include "scenes/GameLayers.h"
#include "scenes/GameScene.h"
#include "engine/Letterbox.h"
#include "scenes/ShippedGameScene.h"
#include "services/AdContainer.h"
#include "services/AmmoRefill.h"
#include "towers/Bullet.h"

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Label.h"
#include "engine/LayerMask.h"
#include "engine/Letterbox.h"
#include "engine/Physics2D.h"
#include "engine/UIDrawOrder.h"
#include "engine/UIGraphic.h"
#include "engine/UIRect.h"
#include "pathfinding/ObstacleList.h"
#include "pathfinding/PathFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace qm {
namespace {

using test::ShippedGameScene;

constexpr float kTowerRange = 6;  // a tower's range at the default upgrade
// World y of the front wall's outer face. It is not read from the scene, so it has to be changed
// by hand when that wall moves: the roaming band and the standing points of big zombies are both
// measured from it.
constexpr float kFrontWallOuterY = 4.5f;

// Straight up, a target 4 units away is reached and one 5 units away is not, since the edge there
// is 0.72 x 6 = 4.32. Sideways the edge would be 7.2, so the cut at 6 decides.
bool TowerReaches(Vec2 tower, Vec2 target) {
    // The range shape of a tower: 1.2 x range sideways, 0.72 x range up and down, and never beyond range.
    const Vec2 d = target - tower;
    const float dist = d.Length();
    if (dist >= kTowerRange) return false;
    // The direction angle is fed straight into the two half-axes, so the edge at 45 degrees is
    // (5.09, 3.05), about 5.94 long. A target on the tower itself gives atan2(0, 0) = 0 and counts
    // as reached.
    const float theta = std::atan2(d.y, d.x);
    const Vec2 edge{1.2f * kTowerRange * std::cos(theta), 0.72f * kTowerRange * std::sin(theta)};
    return dist <= edge.Length();
}

TEST(GameScene, ShippedSceneBuildsWithEveryReferenceResolved) {
    ShippedGameScene s;
    Game* game = s.world.Single<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(s.world.sceneName(), "Game");
    EXPECT_TRUE(game->mainCamera);
    EXPECT_EQ(Camera::Main(s.world), game->mainCamera.Get());
    // These two are assertions rather than expectations because the lines after them dereference
    // the container and take its first child.
    ASSERT_TRUE(game->buildingContainer);
    ASSERT_EQ(game->buildingContainer->childCount(), 1u);
    EXPECT_EQ(game->buildingContainer->GetChild(0)->name, "Crafter")
        << "the wave spawner finds the crafter by name";
    // The lookup by name covers the whole world, so this also fails if another object called
    // Crafter is found first.
    EXPECT_EQ(s.world.FindByName("Crafter"), game->buildingContainer->GetChild(0));
    EXPECT_TRUE(game->nodeCrafter && game->nodeCrafter->IsTemplate());
    EXPECT_TRUE(game->nodeTower && game->nodeTower->IsTemplate());
    // The loop holds pointers to the reference fields, so the check below tests each reference and
    // not the address of the field, which is never null.
    for (auto* label : {&game->wave, &game->textMoney, &game->textGems, &game->textTime, &game->textBullet})
        EXPECT_TRUE(*label);
    // The counts here are lower bounds: a scene may gain targets and wall pieces without touching
    // this test, but may not drop below them.
    EXPECT_GE(game->targets.size(), 6u);
    EXPECT_GE(game->wallTargets.size(), 1u);
    EXPECT_GE(game->allWallColliders.size(), 16u);
    for (const auto& c : game->allWallColliders) {
        ASSERT_TRUE(c);
        // The wall queries in the later tests filter by this layer. A piece on another layer would
        // be missed by the rays and by the path grid alike, and would look like a gap.
        EXPECT_EQ(c->gameObject().layer, GameLayers::kWall) << c->gameObject().Path();
    }
    // Every holder of a later panel exists, whether shown or not.
    for (const ObjectRef* holder :
         {&game->wall, &game->questMenu, &game->containerPowerupsBattle, &game->containerPowerupIdle,
          &game->ratePopup, &game->cameraControl})
        EXPECT_TRUE(*holder);
    EXPECT_TRUE(game->upgrades && game->upgradeWall && game->upgradePopup && game->tutorial);
    EXPECT_TRUE(game->adContainer);
    EXPECT_TRUE(game->ammoRefill);
    EXPECT_TRUE(game->powerups && game->powerupsIdle && game->powerupDetail && game->powerupUpgrade);
    EXPECT_GE(game->powerupGame.size(), 4u) << "an effect object per powerup";
    EXPECT_TRUE(game->nukeExplosion && game->nukeExplosion->IsTemplate());
}

TEST(GameScene, TowersFindTheirBulletsInTheScenesPool) {
    ShippedGameScene s;
    // The world runs for one frame of a sixtieth of a second before the pool is asked for a
    // bullet.
    s.world.Step(1.0f / 60, 1.0f / 60);
    // Without a pool a tower spends its ammunition and no bullet ever flies.
    ASSERT_NE(s.world.Single<ObjectPooler>(), nullptr);
    SceneObject* bullet = s.world.Single<ObjectPooler>()->GetPooledObject("Bullet");
    ASSERT_NE(bullet, nullptr);
    // Getting an object for the key is not enough; it has to carry the Bullet component as well.
    EXPECT_NE(bullet->GetComponent<Bullet>(), nullptr);
}

// Slots are sorted by comparing x with the crafter's, and one at exactly the same x counts as
// right. Both sides must end up with at least one slot.
TEST(GameScene, SlotsStandLeftAndRightOfTheCrafterBehindTheWall) {
    ShippedGameScene s;
    const Vec2 crafter = s.At("Field/Buildings/Crafter").Position2D();
    SceneObject& slots = s.At("Field/Base/Slots");
    ASSERT_GE(slots.childCount(), 9u);
    int left = 0, right = 0;
    for (SceneObject* slot : slots.Children()) {
        const Vec2 p = slot->Position2D();
        EXPECT_EQ(slot->layer, GameLayers::kMouseEvents) << slot->name << " must take presses";
        EXPECT_NE(slot->GetComponent<BoxCollider2D>(), nullptr) << slot->name;
        (p.x < crafter.x ? left : right)++;
        // The building stands 1 unit above its slot and must still be inside the wall.
        const Vec2 building = p + Vec2{0, 1};
        // Only the building's centre point is tested against the wall colliders, not its whole
        // outline.
        EXPECT_EQ(Physics2D::OverlapPoint(s.world, building, LayerMask::Of(GameLayers::kWall)), nullptr)
            << slot->name;
        // The limit lies half a unit inside the outer face at 4.5. Because of the 1-unit lift, a
        // slot itself has to stay below y = 3.
        EXPECT_LT(building.y, 4.0f) << slot->name << " stands behind the front wall";
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST(GameScene, RoamingPointsLieInFrontOfTheWallWithinReachOfTheTowers) {
    ShippedGameScene s;
    // Range is measured from where the buildings stand, 1 unit above their slots, and every slot
    // is taken to hold a tower at the default upgrade.
    std::vector<Vec2> towers;
    for (SceneObject* slot : s.At("Field/Base/Slots").Children())
        towers.push_back(slot->Position2D() + Vec2{0, 1});
    for (const ObjectRef& target : s.world.Single<Game>()->targets) {
        const Vec2 p = target->Position2D();
        // Together with the next line this keeps a point's y between 6.5 and 9.5.
        EXPECT_GE(p.y - kFrontWallOuterY, 2.0f) << target->name;
        EXPECT_LE(p.y - kFrontWallOuterY, 5.0f) << target->name;
        // A roaming zombie wanders up to 1 unit around its point.
        for (Vec2 offset : {Vec2{0, 0}, Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
            // One tower in reach is enough, and it may be a different one for each offset. For a
            // point at y = 6.5 the upper offset lies at 7.5, so a tower directly below it must
            // stand at y = 3.18 or higher (7.5 - 4.32).
            const bool reached = std::any_of(towers.begin(), towers.end(),
                                             [&](Vec2 t) { return TowerReaches(t, p + offset); });
            EXPECT_TRUE(reached) << target->name << " offset " << offset.x << "," << offset.y;
        }
    }
}

// Hands the scene's wall colliders to the path grid as polygons, so that zombies are blocked by
// the same shapes the physics queries hit. It keeps only a reference to the world and must not
// outlive it.
class ColliderObstacles final : public ObstacleSource {
public:
    explicit ColliderObstacles(const World& world) : world_(world) {}
    void SubmitObstacles(ObstacleSink& sink) const override {
        for (Collider2D* c : Physics2D::Colliders(world_, LayerMask::Of(GameLayers::kWall))) {
            // Each collider becomes a polygon of its own, with its corners already in world
            // coordinates, so the points start empty every time round.
            std::vector<PathVec> points;
            for (Vec2 p : c->WorldPolygon()) points.push_back({p.x, p.y});
            sink.AddPolygon(points);
        }
    }

private:
    const World& world_;
};

TEST(GameScene, TheWallEnclosesTheBaseAndZombiesFromEveryDirectionReachIt) {
    ShippedGameScene s;
    const Vec2 crafter = s.At("Field/Buildings/Crafter").Position2D();
    const LayerMask wallMask = LayerMask::Of(GameLayers::kWall);
    // 120 rays leave the crafter, 3 degrees apart. With sine as x and cosine as y, 0 degrees
    // points up at the front wall and 90 degrees points right. A ray that meets no wall within 12
    // units is reported as a gap.
    for (int deg = 0; deg < 360; deg += 3) {
        const float a = static_cast<float>(deg) * std::numbers::pi_v<float> / 180;
        const RaycastHit2D hit =
            Physics2D::Raycast(s.world, crafter, {std::sin(a), std::cos(a)}, 12, wallMask);
        EXPECT_TRUE(hit.collider) << "a gap in the wall at " << deg << " degrees";
    }

    // The grid the zombies walk on: centred on the crafter, wide enough for the farthest placement
    // (27 units plus the 2-unit spread of a group).
    GridSettings settings;
    // 256 cells of 0.25 make a square 64 units wide, so the grid reaches 32 units from the crafter
    // to each side. The farthest start below is 29 units out, which leaves 3 units to walk around
    // in.
    settings.center = {crafter.x, crafter.y};
    settings.cellSize = 0.25f;
    settings.width = settings.height = 256;
    GridGraph graph(settings);
    // The scan comes before any search, since it is what puts the walls into the grid.
    graph.Scan(ColliderObstacles(s.world));
    PathFinder finder(graph);
    std::vector<Vec2> wallPoints;  // half a unit in front of each front piece, where big zombies stand
    for (const auto& c : s.world.Single<Game>()->allWallColliders) {
        const Vec2 p = c->gameObject().Position2D();
        // Inactive pieces are skipped, and y above 4 picks out the front row. The points land at y
        // = 5.
        if (c->gameObject().activeInHierarchy() && p.y > 4)
            wallPoints.push_back({p.x, kFrontWallOuterY + 0.5f});
    }
    // Without this check an empty list would let the loop over the wall points pass without
    // testing a single path.
    ASSERT_FALSE(wallPoints.empty());
    PathResult path;
    for (int deg = 0; deg < 360; deg += 30) {
        for (float d : {13.0f, 20.0f, 29.0f}) {
            const float a = static_cast<float>(deg) * std::numbers::pi_v<float> / 180;
            const PathVec start{crafter.x + std::sin(a) * d, crafter.y + std::cos(a) * d};
            for (Vec2 w : wallPoints) {
                // The return value and reachesDestination say different things: a search can
                // succeed with a path that stops short of its goal. Here the path has to arrive.
                ASSERT_TRUE(finder.FindPath(start, {w.x, w.y}, path));
                EXPECT_TRUE(path.reachesDestination) << deg << " degrees, " << d << " units, to " << w.x;
            }
            // The crafter stands inside the closed wall, so a path must still come back but end
            // before reaching it. A path that arrives means the grid has a hole, even if no ray
            // found one.
            ASSERT_TRUE(finder.FindPath(start, {crafter.x, crafter.y}, path));
            EXPECT_FALSE(path.reachesDestination) << "walked into the base from " << deg << " degrees";
        }
    }
}

// Each press doubles the speed up to 32, and the next one wraps round to 1. The label, the world's
// time scale and, at the end, the game's own field must agree.
TEST(GameScene, TheSpeedControlStepsTheGameSpeed) {
    ShippedGameScene s;
    Button* speed = s.At("Canvas/HUD/BottomBar/ButtonSpeed").GetComponent<Button>();
    ASSERT_NE(speed, nullptr);
    Label& text = *s.world.Single<Game>()->textTime;
    const char* expected[] = {"2", "4", "8", "16", "32", "1"};
    for (const char* shown : expected) {
        speed->onClick.Invoke();
        EXPECT_EQ(text.text(), shown);
        EXPECT_EQ(s.world.time().timeScale, std::stof(shown));
    }
    EXPECT_EQ(s.world.Single<Game>()->timeScale, 1) << "six presses come back to 1";
}

// Creates missing parent folders first, as the stream would not. Binary mode keeps the text's
// bytes as they are, and the temporary stream closes the file before the function returns.
void Put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The first file refers to a target and a template that only the second one defines, while the
// second hangs its object under the first one's Field. This works only if the files are built in
// order and references are resolved after both.
TEST(GameScene, FilesBuildInNameOrderAndLaterFilesAttachToEarlierOnes) {
    TempDir dir;
    Put(dir.Path() / "scenes/game.json",
        R"({"objects": [ {"name": "Field", "children": [ {"name": "Buildings"} ]},
        {"name": "GameController", "components": [ {"type": "Game", "buildingContainer": "Field/Buildings",
                                                    "nodeTower": "Tower", "targets": ["Field/Targets/T1"]} ]} ]})");
    Put(dir.Path() / "scenes/game-extra.json", R"({"templates": [ {"name": "Tower"} ],
        "objects": [ {"name": "Targets", "parent": "Field", "children": [ {"name": "T1"} ]} ]})");
    Put(dir.Path() / "scenes/loading.json", R"({"objects": [ {"name": "NotInTheGame"} ]})");
    FileResources resources(dir.Path());
    // loading.json lies in the same folder but must not be picked up.
    EXPECT_EQ(GameScene::SceneFiles(resources),
              (std::vector<std::string>{"scenes/game", "scenes/game-extra"}));

    World world;
    StateDump dump;
    world.LoadScene(GameScene::kName, [&](World& w) { GameScene::Build(w, dump, resources); });
    ASSERT_NE(world.Single<Game>(), nullptr);
    EXPECT_EQ(world.Single<Game>()->targets.at(0).Get(), world.FindByPath("Field/Targets/T1"));
    EXPECT_TRUE(world.Single<Game>()->nodeTower);
    EXPECT_EQ(world.FindByPath("NotInTheGame"), nullptr);
    EXPECT_TRUE(dump.Build(world).contains("timeScale"));
    world.LoadScene("Empty", nullptr);
    EXPECT_EQ(world.Single<Game>(), nullptr);
    EXPECT_FALSE(dump.Build(world).contains("timeScale")) << "the scene's dump members leave with it";
    // The dump is declared after the world and so is destroyed before it; shutting down here
    // happens while both still exist.
    world.Shutdown();
}

TEST(GameScene, FaultsNameTheFile) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{ not json", "scenes/game: not valid JSON"},
        {R"({"objects": [ {"name": "G", "components": [ {"type": "Game", "buildingContainr": "X"} ]} ]})",
         "scenes/game: objects[0].components[0] (Game): unknown fields \"buildingContainr\""},
        {R"({"objects": [ {"name": "G", "components": [ {"type": "Game", "buildingContainer": "Nowhere"} ]} ]})",
         "G.buildingContainer -> 'Nowhere'"},
    };
    // Every case gets a fresh directory and world, so a half-built scene cannot affect the next.
    // ADD_FAILURE records the miss without leaving the loop, and the expected text need only be
    // part of the message.
    for (const Case& c : cases) {
        TempDir dir;
        Put(dir.Path() / "scenes/game.json", c.text);
        FileResources resources(dir.Path());
        World world;
        StateDump dump;
        try {
            GameScene::Build(world, dump, resources);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        world.Shutdown();
    }
    // A directory without any scene file is a content error too, not an empty scene.
    TempDir empty;
    World world;
    StateDump dump;
    EXPECT_THROW(GameScene::Build(world, dump, FileResources(empty.Path())), ContentError);
}

// The HUD's controls come from several scene files; none may sit on another, in battle or between
// waves (the canvas is letterboxed, so one layout holds at every window shape).
TEST(GameScene, HudControlsNeverOverlapAndTheBarsMeetTheWindowsEdges) {
    ShippedGameScene s;
    const char* paths[] = {"Canvas/HUD/TopBar",         "Canvas/HUD/WaveIndicator", "Canvas/HUD/WallPanel",
                           "Canvas/HUD/ButtonSettings", "Canvas/HUD/ButtonStore",   "Canvas/HUD/LeftIdle",
                           "Canvas/HUD/BottomBar",      "Canvas/HUD/ButtonSpawn",   "Canvas/HUD/ContainerPowerupIdle"};
    for (const Vec2 window : {Vec2{720, 1280}, Vec2{1280, 720}, Vec2{480, 1000}, Vec2{1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        // The screen size is set before the rectangles are read, and they are read again for each
        // window.
        Camera::SetScreenSize(s.world, window);
        std::vector<std::pair<std::string, Rect>> rects;
        for (const char* path : paths) {
            const UIRect* ui = s.At(path).GetComponent<UIRect>();
            ASSERT_NE(ui, nullptr) << path;
            rects.emplace_back(path, ui->WorldRect());
        }
        // Starting j after i compares each pair once: 36 pairs for the nine controls.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& a = rects[i].second;
                const Rect& b = rects[j].second;
                EXPECT_FALSE(a.Overlaps(b)) << rects[i].first << " and " << rects[j].first << " overlap";
            }
        // On the window, the top bar and the bottom bar span it and meet its edges: no field beyond them.
        const Letterbox box(window);
        // Indices 0 and 6 are TopBar and BottomBar in the path list above, so reordering that list
        // breaks this line. Screen y grows downwards here: the top bar starts at 0 and the bottom
        // bar ends at the window's height, each within 1 pixel.
        const Rect top = box.CanvasToScreen(rects[0].second), bottom = box.CanvasToScreen(rects[6].second);
        EXPECT_NEAR(top.x, 0, 1);
        EXPECT_NEAR(top.width, window.x, 1);
        EXPECT_NEAR(top.y, 0, 1);
        EXPECT_NEAR(bottom.x, 0, 1);
        EXPECT_NEAR(bottom.width, window.x, 1);
        EXPECT_NEAR(bottom.y + bottom.height, window.y, 1);
    }
}


// A video offer is a card between the controls a player uses between waves: at every window shape
// none of its windows lies over the powerup bar, the quest, daily and store buttons or Start wave.
TEST(GameScene, VideoOfferCardsCoverNoControlAtAnyWindowShape) {
    ShippedGameScene s;
    const char* controls[] = {"Canvas/HUD/TopBar",       "Canvas/HUD/WallPanel",   "Canvas/HUD/ButtonSettings",
                              "Canvas/HUD/ButtonStore",  "Canvas/HUD/LeftIdle",    "Canvas/HUD/BottomBar",
                              "Canvas/HUD/ButtonSpawn",  "Canvas/HUD/ContainerPowerupIdle"};
    const char* offers[] = {"RewardGem", "RewardCoin", "RewardFixedFix", "RewardFixedGems", "RewardFixedCoins"};
    const Vec2 windows[] = {{720, 1280}, {1280, 720}, {480, 1000}};
    auto rectOf = [&](const std::string& path) {
        const UIRect* ui = s.At(path.c_str()).GetComponent<UIRect>();
        // An ASSERT cannot be used here because it returns without a value. A missing rectangle is
        // recorded as a failure and an empty one is handed back.
        EXPECT_NE(ui, nullptr) << path;
        return ui ? ui->WorldRect() : Rect{};
    };
    for (const Vec2 window : windows) {
        const Letterbox box(window, Letterbox::kCanvasSize);
        for (const char* offer : offers) {
            const Rect card = box.CanvasToScreen(rectOf(std::string("Canvas/Panels/AdContainer/") + offer + "/Window"));
            // A card with no width could pass the overlap checks without showing anything.
            EXPECT_GT(card.width, 0) << offer;
            for (const char* control : controls) {
                const Rect c = box.CanvasToScreen(rectOf(control));
                EXPECT_FALSE(card.Overlaps(c)) << offer << " covers " << control << " in a " << window.x << "x" << window.y
                                   << " window: card " << card.x << "," << card.y << " " << card.width << "x"
                                   << card.height << ", control " << c.x << "," << c.y << " " << c.width << "x"
                                   << c.height;
            }
        }
    }
}

// The "Cleared!" banner is drawn after every HUD control and every offer card (and takes no press).
TEST(GameScene, TheWaveBannersDrawAboveTheHudAndTheOfferCards) {
    ShippedGameScene s;
    SceneObject& banner = s.At("Canvas/HUD/Banners/WaveClear");
    banner.SetActive(true);
    s.At("Canvas/Panels/AdContainer/RewardCoin").SetActive(true);
    const std::vector<UIGraphic*> order = UIDrawOrder::Graphics(s.world);
    // The list runs from back to front, so a higher index is drawn later. The list's size stands
    // for a banner that was not found.
    size_t bannerAt = order.size(), lastBelow = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const SceneObject& o = order[i]->gameObject();
        if (&o == &banner) bannerAt = i;
        // The banner and its children are left out of lastBelow, or its own text, drawn after it,
        // would count as something covering it. For the order top bar, card, banner, banner text,
        // bannerAt is 2 and lastBelow is 1.
        if (o.IsChildOf(banner) || &o == &banner) {
            EXPECT_FALSE(order[i]->raycastTarget) << o.Path() << " takes presses";
            continue;
        }
        if (o.Path().starts_with("Canvas/HUD/") || o.Path().starts_with("Canvas/Panels/AdContainer/")) lastBelow = i;
    }
    // This must come before the comparison: the not-found value is larger than any index and would
    // pass it.
    ASSERT_LT(bannerAt, order.size()) << "the banner is not drawn";
    EXPECT_GT(bannerAt, lastBelow) << order[lastBelow]->gameObject().Path() << " is drawn over the banner";
}

}  // namespace
}  // namespace qm
