/*
 * The dump turns the current state of a scene into JSON, and these tests read it for the shipped
 * game scene. Hidden things are treated in two ways: a hidden label is missing from "labels",
 * while a hidden control stays in "controls" with "visible" set to false. A dump is a snapshot, so
 * a change in the scene shows only in the next Build.
 */
#include "battle/GameStateDump.h"

#include <gtest/gtest.h>

#include "battle/Game.h"
#include "scenes/ShippedGameScene.h"

namespace qm {
namespace {

// Searches the list from the front and returns a pointer into the given state, so that state must
// outlive the result. Null means that no control has this path.
const nlohmann::ordered_json* Control(const nlohmann::ordered_json& state, const std::string& path) {
    for (const auto& c : state.at("controls"))
        if (c.at("path") == path) return &c;
    return nullptr;
}

TEST(GameStateDump, ShowsTheHudTextsAndEveryControlOfTheScene) {
    test::ShippedGameScene s;
    const auto state = s.dump.Build(s.world);
    const auto& labels = state.at("labels");
    EXPECT_EQ(labels.at("TextTime"), "1");
    EXPECT_EQ(labels.at("SpawnText"), "Start wave");
    EXPECT_FALSE(labels.contains("DefeatTitle")) << "a hidden panel's texts are not shown";
    EXPECT_FALSE(labels.contains("TextEnemies")) << "the counter shows only during a wave";

    const auto* speed = Control(state, "Canvas/HUD/BottomBar/ButtonSpeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->at("kind"), "button");
    EXPECT_EQ(speed->at("visible"), true);
    EXPECT_EQ(speed->at("interactable"), true);
    const auto* restart = Control(state, "Canvas/LevelEnd/Panel/ButtonRestart");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->at("visible"), false);

    s.At("Canvas/LevelEnd").SetActive(true);
    const auto shown = s.dump.Build(s.world);
    EXPECT_EQ(shown.at("labels").at("DefeatTitle"), "The wall has fallen!") << "as shown: without its colour tags";
    EXPECT_EQ(Control(shown, "Canvas/LevelEnd/Panel/ButtonRestart")->at("visible"), true);
}

TEST(GameStateDump, ListsTheBuildingsWithTheirPaths) {
    test::ShippedGameScene s;
    const auto state = s.dump.Build(s.world);
    // Exactly one building is required before the entry at index 0 is read.
    ASSERT_EQ(state.at("buildings").size(), 1u);
    const auto& crafter = state.at("buildings").at(0);
    EXPECT_EQ(crafter.at("path"), "Field/Buildings/Crafter");
    EXPECT_NE(s.world.FindByPath(crafter.at("path").get<std::string>()), nullptr) << "the path serves `drag`";
}

}  // namespace
}  // namespace qm
