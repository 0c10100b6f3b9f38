#include "../battle/BattleHarness.h"
#include "app/KeyBindings.h"
#include "platform/headless/HeadlessHost.h"
#include "engine/World.h"
#include "app/LocalClock.h"
#include "battle/BuildingSlot.h"
#include "battle/GameEvents.h"
#include "battle/Building.h"
#include "enemies/EnemySpawner.h"
#include "services/AnalyticsLog.h"
#include "towers/Tower.h"
#include "data/Localization.h"
#include "state/TutorialProgress.h"
#include "ui/Tutorial.h"

#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Letterbox.h"
#include "engine/Label.h"
#include "engine/PointerRouter.h"
#include "engine/UIRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// The saved state marks a start past the tutorial by these numbers, before any tutorial exists: they
// must be the list's, and the scheduled sequence a part of it.
TEST(TutorialProgress, KnowsTheStepsTheListHas) {
    std::vector<int> listed;
    for (const TutorialStep& s : Tutorial::DefaultSteps()) listed.push_back(s.step);
    EXPECT_EQ(listed, TutorialProgress::kSteps);
    for (int step : TutorialProgress::kSequence)
        EXPECT_NE(std::find(listed.begin(), listed.end(), step), listed.end()) << step;

    SaveData data;
    data.doneTutorials = std::vector<int>{2};
    TutorialProgress::MarkAllDone(data);
    EXPECT_EQ(*data.doneTutorials, (std::vector<int>{2, 1, 4, 5, 6, 7, 8})) << "kept first, the rest added once";
}

/// A new player's battle (the tutorial runs), from `done` finished steps and optional buildings.
struct TutorialBattle {
    explicit TutorialBattle(std::vector<int> done = {},
                            std::optional<std::vector<LevelBuilding>> buildings = {})
        : h(Save(std::move(done), std::move(buildings)), true, nullptr, true) {}

    // Static because it runs while `h` is still being constructed. It always stores a list, even
    // an empty one, so `done()` can dereference `doneTutorials`. The record is fixed at 0; tests
    // that need the wall panel build their own save and harness.
    static SaveData Save(std::vector<int> done, std::optional<std::vector<LevelBuilding>> buildings) {
        SaveData data = test::SaveWithRecord(0, std::move(buildings));
        data.doneTutorials = std::move(done);
        return data;
    }

    Tutorial& tutorial() { return static_cast<Tutorial&>(*h.game().tutorial); }
    std::vector<int> done() { return *h.dm().data.doneTutorials; }
    int EnabledSlots() {
        int n = 0;
        for (const auto& slot : h.game().buildingSlots) n += slot->slotEnabled ? 1 : 0;
        return n;
    }
    /// How often the analytics events show "tutorial" with `parameter` and step `step`.
    int Logged(const std::string& parameter, int step) {
        int n = 0;
        std::ifstream in(h.storage().PathOf(AnalyticsLog::kFileName));
        for (std::string line; std::getline(in, line);) {
            const Json e = Json::parse(line);
            if (e["event"] == "tutorial" && e["parameter"] == parameter && e["value"] == step) ++n;
        }
        return n;
    }
    bool DragEnabled() { return h.game().cameraControl->GetComponent<CameraPanZoom>()->dragEnabled; }

    test::BattleHarness h;
};

TEST(Tutorial, TheSetUpResumesAtTheFirstUnfinishedStep) {
    struct Case {
        const char* name;
        std::vector<int> done;
        bool mode;
        int shown;         // 2.5 s after the set-up
        int enabledSlots;  // -1: all of them
        bool drag;
    };
    // The step shown is the first of 1, 2, 4, 5, 6, 7 that is absent from `done`; there is no step
    // 3, so {1, 2} leads to 4. Step 1 leaves just the marked slot enabled and step 2 none, both
    // with camera drag off; from step 4 on all slots and dragging are available.
    const Case cases[] = {
        {"a new player", {}, true, 1, 1, false},
        {"after the building lesson", {1}, true, 2, 0, false},
        {"before the merge", {1, 2}, true, 4, -1, true},
        // The wave step waits for its start control; 6 and 7 wait for it too.
        {"only 5 to 7 left", {1, 2, 4}, false, 0, -1, true},
        {"after the first wave start", {1, 2, 4, 5}, true, 6, -1, true},
        {"all done", {1, 2, 4, 5, 6, 7}, false, 0, -1, true},
        {"all done, the wall's too", {1, 2, 4, 5, 6, 7, 8}, false, 0, -1, true},
    };
    for (const Case& c : cases) {
        TutorialBattle b(c.done);
        // 150 frames are 2.5 s, enough to pass the 2 s delay of the step scheduled by the set-up.
        b.h.Frames(150);
        EXPECT_EQ(b.h.game().tutorialMode, c.mode) << c.name;
        EXPECT_EQ(b.tutorial().curStep, c.shown) << c.name;
        const Json t = b.h.Dump()["tutorial"];
        EXPECT_EQ(t["step"], c.shown) << c.name;
        EXPECT_EQ(t["box"]["shown"], c.shown > 0) << c.name;
        const int all = static_cast<int>(b.h.game().buildingSlots.size());
        EXPECT_EQ(b.EnabledSlots(), c.enabledSlots < 0 ? all : c.enabledSlots) << c.name;
        EXPECT_EQ(b.DragEnabled(), c.drag) << c.name;
        EXPECT_EQ(b.done(), c.done) << c.name << ": the set-up finishes nothing";
    }
}

/// Plays on as a player would, through the driver's taps, drags and keys, reading only the dump:
/// taps what the arrow points at, presses Next, merges two level-1 towers, starts waves, opens the
/// armory when asked and closes each popup; false when the course is not over within `seconds`.
bool PlayTheCourse(test::BattleHarness& h, float seconds, std::string& trace) {
    KeyBindings keys(h.world(), h.app().pointer());
    HeadlessHost host(h.world(), h.app().dump(), h.app().pointer(), [&h](double dt) { h.app().Frame(dt); },
                      [&keys](const std::string& key) { return keys.Press(key); });
    const std::vector<int> course{1, 2, 4, 5, 6, 7};
    int merges = 0;
    auto act = [&](const std::string& what, const std::string& error) {
        trace += " " + what + (error.empty() ? "" : "!");
    };
    for (int frame = 0; frame < static_cast<int>(seconds * 60); frame += 30) {
        const Json d = h.Dump();
        const Json& t = d["tutorial"];
        std::vector<int> done = t["done"].get<std::vector<int>>();
        if (std::all_of(course.begin(), course.end(),
                        [&](int s) { return std::find(done.begin(), done.end(), s) != done.end(); }) &&
            !t["mode"].get<bool>())
            return true;
        const int step = t["step"].get<int>();
        std::map<int, std::vector<std::string>> byLevel;  // the towers, by level
        for (const Json& b : d["buildings"])
            if (b["type"] == "Tower") byLevel[b["level"].get<int>()].push_back(b["path"]);
        std::pair<std::string, std::string> pair;  // two towers of the lowest level that has two
        for (const auto& [level, paths] : byLevel)
            if (paths.size() >= 2 && pair.first.empty()) pair = {paths[1], paths[0]};
        std::string freeSlot;
        for (const Json& slot : d["slots"])
            if (!slot["built"].get<bool>() && slot["slotEnabled"].get<bool>() && slot["shown"].get<bool>()) {
                freeSlot = slot["path"];
                break;
            }
        if (d["gameOver"].get<bool>()) return false;
        if (d["towerUpgradePopup"]["shown"] == true) {
            act("continue", host.Tap("Canvas/Panels/TowerUpgrade/Window/ButtonContinue"));
        } else if (d["upgradePopup"]["shown"].get<bool>() || d["daily"]["shown"].get<bool>() ||
                   d["upgradeWall"]["shown"] == true || (d["upgradeMenu"]["shown"].get<bool>() && step != 6)) {
            act("esc", host.Key("escape"));
        } else if (d["waveActive"].get<bool>()) {
            // The wave runs.
        } else if (step == 1 && !t["target"].get<std::string>().empty()) {
            act("tap", host.Tap(t["target"]));
        } else if ((step == 2 || step == 7) && !t["nextPath"].get<std::string>().empty()) {
            act("next", host.Tap(t["nextPath"]));
        } else if (step == 4) {
            std::vector<std::string> ones;
            for (const Json& b : d["buildings"])
                if (b["type"] == "Tower" && b["level"] == 1) ones.push_back(b["path"]);
            if (ones.size() >= 2) {
                act("merge", host.Drag(ones[1], ones[0]));
            } else if (!freeSlot.empty()) {
                act("buy", host.Tap(freeSlot));
            }
        } else if ((step == 5 || (step == 0 && !t["mode"].get<bool>())) && !freeSlot.empty() &&
                   d["money"].get<float>() >= 300) {
            act("buy", host.Tap(freeSlot));  // towers enough for the wave first
        } else if (step == 0 && !t["mode"].get<bool>() && !pair.first.empty() && merges < 8) {
            ++merges;  // a few merges, as the money allows, before the wave
            act("merge", host.Drag(pair.first, pair.second));
        } else if (step == 5 || (step == 0 && !t["mode"].get<bool>())) {
            // The lesson asks for a wave, or the player plays on before the course goes on.
            merges = 0;
            act("space", host.Key("space"));
        } else if (step == 8) {
            act("wall", host.Tap(t["target"]));
        } else if (step == 6) {
            act("armory", host.Tap(t["target"]));
        }
        h.Frames(30);
    }
    return false;
}

// The first lesson marks slots of the base to tap: at every window shape its box leaves every slot
// (and the arrow on the marked one) free, in a landscape window too, where the base sits mid-screen.
TEST(Tutorial, TheBuildingLessonsBoxCoversNoSlotAtAnyWindowShape) {
    for (const Vec2 window : {Vec2{720, 1280}, Vec2{1280, 720}, Vec2{1280, 635}, Vec2{480, 1000}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        TutorialBattle b;
        Camera::SetScreenSize(b.h.world(), window);
        ASSERT_TRUE(b.h.RunUntil([&] { return b.tutorial().curStep == 1; }));
        b.h.Frames(2);
        const Rect box = b.h.At("Canvas/Panels/Tutorial/Box").GetComponent<UIRect>()->WorldRect();
        const Rect arrow = b.h.At("Canvas/Panels/Tutorial/Arrow").GetComponent<UIRect>()->WorldRect();
        EXPECT_FALSE(box.Overlaps(arrow)) << "the box covers the arrow";
        const Camera* camera = b.h.game().mainCamera.Get();
        ASSERT_NE(camera, nullptr);
        const Letterbox letterbox(window);
        int seen = 0;
        for (const auto& slot : b.h.game().buildingSlots) {
            if (!slot || !slot->gameObject().activeInHierarchy()) continue;
            const Vec2 at = letterbox.ScreenToCanvas(camera->WorldToScreenPoint(slot->gameObject().Position2D()));
            EXPECT_FALSE(box.Contains(at)) << slot->gameObject().name << " is under the box";
            ++seen;
        }
        EXPECT_EQ(seen, 12);
    }
}

TEST(Tutorial, EveryResumePointLeadsToTheEndOfTheCourse) {
    // The finished steps a save can hold: each prefix of the course, with and without the wall's
    // step (it comes with the wall panel, whatever the course has reached).
    const std::vector<std::vector<int>> saved{
        {}, {1}, {1, 2}, {1, 2, 4}, {1, 2, 4, 5}, {1, 2, 4, 5, 6},
        {1, 2, 4, 8}, {1, 2, 4, 5, 8}, {1, 2, 4, 5, 6, 8},
    };
    for (const std::vector<int>& done : saved) {
        for (int wave : {0, 3, 6}) {
            SaveData save = test::SaveWithRecord(wave, std::nullopt);
            save.doneTutorials = done;
            save.money = 2000;
            test::BattleHarness h(save, true, nullptr, true);
            std::string trace;
            std::string name = "done {";
            for (int s : done) name += std::to_string(s) + ",";
            name += "} at wave " + std::to_string(wave);
            const bool over = PlayTheCourse(h, 600, trace);
            std::string shown;
            const Json end = h.Dump();
            for (const auto& [k, v] : end.items())
                if (v.is_object() && v.contains("shown") && v["shown"].is_boolean() && v["shown"].get<bool>()) shown += " " + k;
            EXPECT_TRUE(over)
                << name << " (shown:" << shown << "): stuck at step " << h.Dump()["tutorial"]["step"] << ", done "
                << h.Dump()["tutorial"]["done"] << ", mode " << h.Dump()["tutorial"]["mode"] << ", wave "
                << h.Dump()["wave"] << "; played" << trace.substr(0, 400);
        }
    }
}

TEST(Tutorial, FinishingTwiceAddsTheStepAndLogsItOnce) {
    TutorialBattle b({1});
    b.h.Frames(150);
    ASSERT_EQ(b.tutorial().curStep, 2);
    // The first call records step 2, logs it and clears the current step, which is why the second
    // call has nothing left to record.
    b.tutorial().FinishStep();
    b.tutorial().FinishStep();     // no current step: only hides the box
    b.tutorial().ShowTutorial(2);  // finished: nothing
    b.h.Frames(2);
    EXPECT_EQ(b.done(), (std::vector<int>{1, 2}));
    EXPECT_EQ(b.Logged("complete", 2), 1);
    EXPECT_EQ(b.Logged("begin", 2), 1);
    // Step 2 continues on its own: the merge lesson follows 2 s later.
    b.h.Frames(130);
    // 2 + 130 frames, about 2.2 s, have passed since step 2 was finished, just beyond the 2 s
    // delay.
    EXPECT_EQ(b.tutorial().curStep, 4);
}

TEST(Tutorial, CoincidingTriggersShowAStepOnce) {
    TutorialBattle b({1});
    // Only 0.5 s has passed, so the set-up's step is still about 1.5 s away. The two triggers
    // below ask for delays of 2 s and 0.5 s, and the 200 frames after them (3.3 s) outlast all
    // three.
    b.h.Frames(30);
    // The set-up's schedule is pending; two more triggers arrive before it fires.
    b.h.game().CheckForNextTutorialStep(false, 2);
    b.h.game().CheckForNextTutorialStep(false, 0.5f);
    b.h.Frames(200);
    EXPECT_EQ(b.tutorial().curStep, 2);
    EXPECT_EQ(b.Logged("begin", 2), 1);
    b.tutorial().ShowTutorial(2);  // shown already
    EXPECT_EQ(b.Logged("begin", 2), 1);
}

TEST(Tutorial, StepsNotInTheListShowNothing) {
    // With steps 1 to 7 finished no lesson is scheduled, so `curStep` stays 0 unless one of the
    // calls below changes it.
    TutorialBattle b({1, 2, 4, 5, 6, 7});
    b.h.Frames(10);
    for (int step : {0, 3, 9, -1}) {
        b.tutorial().ShowTutorial(step);
        EXPECT_EQ(b.tutorial().curStep, 0) << step;
    }
    EXPECT_FALSE(b.h.Dump()["tutorial"]["box"]["shown"].get<bool>());
}

TEST(Tutorial, ALanguageChangeTranslatesTheShownStep) {
    TutorialBattle b;
    b.h.Frames(150);
    ASSERT_EQ(b.tutorial().curStep, 1);
    const std::string english = b.tutorial().tutorialText->text();
    Localization::current->SetLocale("de-DE");
    GameEvents::LanguageChange(b.h.world()).Invoke();
    const std::string german = b.tutorial().tutorialText->text();
    Localization::current->SetLocale(Localization::kEnglish);
    EXPECT_NE(german, english);
    EXPECT_NE(german.find("Türme bauen"), std::string::npos) << german;
}

// Each purchase moves the marker to another free slot, and the fifth ends the lesson.
TEST(Tutorial, TheBuildingLessonMarksSlotsUntilFiveStand) {
    TutorialBattle b;
    b.h.Frames(150);
    std::vector<std::string> marked;
    for (int bought = 0; bought < 5; ++bought) {
        const std::string target = b.h.Dump()["tutorial"]["target"];
        // The target is used as a scene path below, so an empty one has to stop the test here.
        ASSERT_FALSE(target.empty()) << bought;
        EXPECT_EQ(std::count(marked.begin(), marked.end(), target), 0) << "a built slot is not marked again";
        marked.push_back(target);
        // Built slots stay enabled and the marked one joins them: with two towers bought, 2 + 1 =
        // 3 slots are enabled.
        EXPECT_EQ(b.EnabledSlots(), bought + 1) << "only the marked slot is added";
        b.h.At(target).GetComponent<BuildingSlot>()->BuyTower();
        b.h.Frames(2);
    }
    EXPECT_EQ(b.done(), (std::vector<int>{1}));
    EXPECT_EQ(b.h.game().CountBuiltSlots(), 5);
    // Every marker lay among the first nine slots.
    for (const std::string& path : marked) {
        const int index = b.h.At(path).GetComponent<BuildingSlot>()->index;
        EXPECT_LE(index, 9) << path;
    }
}

// Building towers through the save does not finish step 1 by itself: the lesson still appears, but
// without a slot to point at. It ends at the next tower update, which finds enough built slots.
TEST(Tutorial, WithTheFirstNineSlotsBuiltNoMarkerShowsAndFiveBuiltEndTheLesson) {
    std::vector<LevelBuilding> towers;
    for (int slot = 1; slot <= 9; ++slot) towers.emplace_back("Tower", 1, 0.0f, 0.0f, 0.0f, 10.0f, slot);
    TutorialBattle b({}, towers);
    b.h.Frames(150);
    ASSERT_EQ(b.tutorial().curStep, 1);
    const Json t = b.h.Dump()["tutorial"];
    EXPECT_EQ(t["target"], "");
    EXPECT_FALSE(t["arrow"]["shown"].get<bool>());
    EXPECT_EQ(b.EnabledSlots(), 0);
    Tower* tower = nullptr;
    // Any tower will do, so the loop simply keeps the last one found; children without a `Tower`
    // component are skipped.
    for (SceneObject* child : b.h.game().buildingContainer->Children())
        if (Tower* found = child->GetComponent<Tower>()) tower = found;
    ASSERT_NE(tower, nullptr);
    tower->UpdateBullets();
    EXPECT_EQ(b.done(), (std::vector<int>{1}));
}

TEST(Tutorial, TheStartControlBeingShownSchedulesTheWaveStep) {
    TutorialBattle b({1, 2, 4});
    b.h.Frames(150);
    ASSERT_EQ(b.tutorial().curStep, 0);
    SceneObject* start = b.h.world().Single<EnemySpawner>()->buttonSpawn.Get();
    ASSERT_TRUE(start && start->activeInHierarchy());
    start->SetActive(false);
    start->SetActive(true);
    b.h.Frames(10);
    ASSERT_EQ(b.tutorial().curStep, 5);
    EXPECT_TRUE(b.h.game().tutorialMode);
    const Json t = b.h.Dump()["tutorial"];
    EXPECT_EQ(t["target"], "Canvas/HUD/ButtonSpawn/ButtonStartContainer");
    // The arrow's tip rests on the control's top edge, clear of its label.
    const Rect control = b.h.At(t["target"].get<std::string>()).GetComponent<UIRect>()->WorldRect();
    EXPECT_FLOAT_EQ(t["arrow"]["y"].get<float>(), control.y + control.height);
    EXPECT_FLOAT_EQ(t["arrow"]["x"].get<float>() + t["arrow"]["width"].get<float>() / 2, control.center().x);
    b.h.world().Single<EnemySpawner>()->SpawnEnemy();
    EXPECT_EQ(b.done(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(b.tutorial().curStep, 0);
}

TEST(Tutorial, TheUpgradeMenuOpensFromTheCrafterFromStepSixOn) {
    TutorialBattle b({1, 2, 4, 5});
    b.h.Frames(30);  // step 6 is scheduled, not shown yet: the menu stays shut
    Building* crafter = b.h.game().FindCrafter()->GetComponent<Building>();
    crafter->OpenUpgradeMenu();
    EXPECT_FALSE(b.h.Dump()["upgradeMenu"]["shown"].get<bool>());
    b.h.Frames(120);
    ASSERT_EQ(b.tutorial().curStep, 6);
    crafter->OpenUpgradeMenu();
    b.h.Frames(2);
    EXPECT_TRUE(b.h.Dump()["upgradeMenu"]["shown"].get<bool>());
    EXPECT_EQ(b.done(), (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(Tutorial, TheLastStepHandsTheGameBack) {
    TutorialBattle b({1, 2, 4, 5, 6});
    b.h.game().CheckForNextTutorialStep(false, 0);
    b.h.Frames(2);
    ASSERT_EQ(b.tutorial().curStep, 7);
    const Json box = b.h.Dump()["tutorial"]["box"];
    b.tutorial().FinishStep();
    EXPECT_FALSE(b.h.game().tutorialMode);
    EXPECT_TRUE(b.DragEnabled());
    EXPECT_TRUE(b.h.world().Single<EnemySpawner>()->buttonSpawn->activeInHierarchy()) << "the idle screen is back";
    EXPECT_EQ(b.Logged("complete", 7), 1);
    // The power-up lesson's box stands below the idle bar it talks about, on the canvas.
    const Rect bar = b.h.At("Canvas/HUD/ContainerPowerupIdle").GetComponent<UIRect>()->WorldRect();
    const float boxTop = box["y"].get<float>() + box["height"].get<float>();
    EXPECT_LE(boxTop, bar.y) << "the box covers the power-up bar";
    EXPECT_GE(box["y"].get<float>(), 0.0f);
}

TEST(Tutorial, TheWallStepDoesNotHideALessonOnScreen) {
    SaveData save = test::SaveWithRecord(7, std::nullopt);  // the panel's step and the upgrade lesson
    save.doneTutorials = std::vector<int>{1, 2, 4, 5};      // are both due 2 s after the set-up
    test::BattleHarness h(save, true, nullptr, true);
    h.Frames(150);
    Tutorial& tutorial = static_cast<Tutorial&>(*h.game().tutorial);
    ASSERT_EQ(tutorial.curStep, 6);
    tutorial.ShowTutorial(8);
    EXPECT_EQ(tutorial.curStep, 6);
    EXPECT_EQ(h.Dump()["tutorial"]["target"], "Field/Buildings/Crafter");
    h.game().FindCrafter()->GetComponent<Building>()->OpenUpgradeMenu();
    h.Frames(2);
    EXPECT_EQ(*h.dm().data.doneTutorials, (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(Tutorial, TheWallPanelBringsTheWallStepWhichTheWallMenuEnds) {
    SaveData save = test::SaveWithRecord(7, std::nullopt);  // the wall panel shows from wave 4
    save.doneTutorials = std::vector<int>{1, 2, 4, 5, 6, 7};
    // Today's daily reward is claimed, so the calendar does not open over the panel.
    save.dailyClaimed = std::vector<int>{0};
    save.dailyDate = DateTime::FromTicks(*ParseLocalDateTime("2027-01-06T09:59:59"), DateTime::Local);
    test::BattleHarness h(save, false, nullptr, true);
    h.clock().StartAt(*ParseLocalDateTime("2027-01-05T11:00:00"));
    ASSERT_TRUE(h.RunUntil([&] { return h.world().Single<Game>() && h.world().Single<Game>()->gameLoaded; }));
    h.Frames(150);
    ASSERT_FALSE(h.Dump()["daily"]["shown"].get<bool>());
    Tutorial& tutorial = static_cast<Tutorial&>(*h.game().tutorial);
    ASSERT_EQ(tutorial.curStep, 8);
    EXPECT_FALSE(h.game().tutorialMode) << "the wall step leads nothing else";
    const Json t = h.Dump()["tutorial"];
    EXPECT_EQ(t["target"], "Canvas/HUD/WallPanel/WallHealth");
    // A tap on the arrow's head, where a player taps, reaches the panel under it.
    ASSERT_TRUE(t["arrow"]["shown"].get<bool>());
    auto rectOf = [&h](const char* path) { return h.At(path).GetComponent<UIRect>()->WorldRect(); };
    const Vec2 head = rectOf("Canvas/Panels/Tutorial/Arrow/TutorialArrow/HeadRight").center();
    ASSERT_TRUE(rectOf("Canvas/HUD/WallPanel/WallHealth").Contains(head));
    const Rect box = rectOf("Canvas/Panels/Tutorial/Box");
    EXPECT_LE(box.y + box.height, rectOf("Canvas/HUD/WallPanel").y) << "the box covers the wall panel";
    PointerRouter& pointer = h.app().pointer();
    pointer.Tap(pointer.letterbox.CanvasToScreen(head));
    h.Frames(2);
    EXPECT_TRUE(h.Dump()["upgradeWall"]["shown"].get<bool>());
    EXPECT_EQ(*h.dm().data.doneTutorials, (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace qm
