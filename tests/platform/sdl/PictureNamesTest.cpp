// Every picture the game can ask for is drawn: the names in the scene content (images, sprites and
// the picture lists of components), the pictures of the scenes built in code, and the quest icons
// the configuration's quests name, each resolved by the window's own painter.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "SoftwareCanvas.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GamePictures.h"
#include "platform/sdl/ScenePainter.h"
#include "scenes/IntroScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/ShippedGameScene.h"

namespace qm {
namespace {

using Json = nlohmann::json;

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// Picture names in scene content: an image's or look's "sprite", a sprite's "image", the strings of
// a picture list ("icons", "bodies", ...) and the gem icon of the zombies' rewards.
void CollectContent(const Json& node, const std::string& key, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const auto& [k, v] : node.items()) {
            if ((k == "sprite" || k == "iconGems") && v.is_string()) names.insert(v.get<std::string>());
            if (k == "image" && v.is_string() && node.value("kind", "") == "Image") names.insert(v.get<std::string>());
            CollectContent(v, k, names);
        }
    } else if (node.is_array()) {
        const bool pictureList = key == "icons" || key == "bodies" || key == "arm1" || key == "arm2" || key == "resourcesIcons";
        for (const Json& v : node) {
            if (pictureList && v.is_string()) names.insert(v.get<std::string>());
            CollectContent(v, key, names);
        }
    }
}

void CollectWorld(const World& world, std::set<std::string>& names) {
    const std::vector<SceneObject*> roots = world.Roots();
    std::vector<const SceneObject*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (const auto* image = o->GetComponent<Image>(); image && !image->sprite.empty()) names.insert(image->sprite);
        if (const auto* sprite = o->GetComponent<SpriteRenderer>(); sprite && sprite->sprite.kind == Sprite::Kind::Image)
            names.insert(sprite->sprite.image);
        for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
    }
}

class PictureNames : public ::testing::Test {
protected:
    void SetUp() override {
        fonts.LoadDefaults();
        for (const auto& [name, picture] : GamePictures::All(16)) painter.AddPicture(name, picture);
        painter.SetPictureFolder(test::AssetsRoot() / "pictures");
    }
    void ExpectAllResolve(const std::set<std::string>& names, const char* where) {
        ASSERT_FALSE(names.empty()) << where;
        for (const std::string& name : names) EXPECT_TRUE(painter.Resolves(name)) << where << " names \"" << name << "\"";
    }
    test::SoftwareCanvas canvas{8, 8};
    FontLibrary fonts;
    SdlRenderer2D renderer{canvas.renderer, &fonts};
    ScenePainter painter{renderer};
};

TEST_F(PictureNames, EveryNameInTheSceneContentIsDrawn) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test::AssetsRoot() / "scenes"))
        if (entry.path().extension() == ".json") CollectContent(ReadJson(entry.path()), "", names);
    // Content names the pictures of every kind of panel: a sample of them must be among the names.
    for (const char* known : {"coin", "gem", "upgrade_range", "upgrade_wall", "store/inapp_coins_3", "towers/level_19", "rate/star"})
        EXPECT_TRUE(names.count(known)) << known;
    ExpectAllResolve(names, "scene content");
}

TEST_F(PictureNames, EveryPictureOfTheScenesBuiltInCodeIsDrawn) {
    std::set<std::string> names(kLogoPictures.begin(), kLogoPictures.end());
    World intro;
    BuildIntroScene(intro);
    CollectWorld(intro, names);
    test::ShippedGameScene game;
    CollectWorld(game.world, names);
    EXPECT_TRUE(names.count("intro/walls"));
    ExpectAllResolve(names, "a scene built in code");
    intro.Shutdown();
}

TEST_F(PictureNames, EveryQuestOfTheConfigurationHasAnIconPerStep) {
    const Json quests = ReadJson(test::AssetsRoot() / "data.json")["game_data"]["quests"];
    std::set<std::string> names;
    for (const auto& [id, quest] : quests.items())
        for (size_t n = 1; n <= quest["steps"].size(); ++n) names.insert("Quests/quest_" + id + "_" + std::to_string(n));
    EXPECT_GE(names.size(), quests.size() * 5);
    ExpectAllResolve(names, "the configuration's quests");
}

TEST_F(PictureNames, AnUnknownNameIsNotDrawn) {
    EXPECT_FALSE(painter.Resolves("upgrade_nothing"));
    EXPECT_FALSE(painter.Resolves("../data"));
}

}  // namespace
}  // namespace qm
