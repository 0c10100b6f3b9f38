#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "platform/headless/FileResources.h"
#include "ui/I18nCheck.h"
#include "data/Localization.h"

#include <fstream>

namespace qm {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// A tiny game: one label in a 200 x 60 rect, one configuration text, one Tr call; tables for all
/// seven languages that cover them, so that each test plants one fault.
struct Fixture {
    TempDir dir;
    std::filesystem::path assets = dir.Path() / "assets";

    Fixture() {
        Write(assets / "scenes" / "game.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Button", "components": [
                {"type": "UIRect", "anchor": [0.5, 0.5], "sizeDelta": [200, 60]},
                {"type": "Label", "text": "Start", "fontSize": 40}]}]}]})");
        Write(assets / "data.json", R"({"game_data": {"quests": {"kills": {"description": "Kill {0} zombies", "id": "x1"}}}})");
        Write(dir.Path() / "src" / "Hud.cpp", "void F() { label.SetText(Tr(\"Wall HP\")); }  // Tr(\"in a comment\")\n");
        for (const std::string& code : Localization::Codes()) Table(code, "Start", "Kill {0} zombies");
    }
    void Table(const std::string& code, const std::string& start, const std::string& kill, const std::string& extra = "") {
        Write(assets / "locales" / (code + ".po"),
              "msgid \"Start\"\nmsgstr \"" + start + "\"\n\n#, csharp-format\nmsgid \"Kill {0} zombies\"\nmsgstr \"" + kill +
                  "\"\n\nmsgid \"Wall HP\"\nmsgstr \"Wall HP\"\n\n" + extra);
    }
    std::vector<I18nCheck::Finding> Run() {
        FileResources resources(assets);
        I18nCheck check(resources, {dir.Path() / "src"});
        // Every character 20 units wide at size 40, one line of 48.
        check.SetMeasure([](const std::string& text, const std::string&, float size, float, bool) {
            return std::optional<Vec2>(Vec2{static_cast<float>(text.size()) * size * 0.5f, size * 1.2f});
        });
        return check.Run();
    }
};

std::vector<std::string> Kinds(const std::vector<I18nCheck::Finding>& findings) {
    std::vector<std::string> kinds;
    for (const auto& f : findings) kinds.push_back(f.kind);
    return kinds;
}

TEST(I18nCheckTest, FindsKeysInScenesConfigurationAndCode) {
    Fixture f;
    FileResources resources(f.assets);
    I18nCheck check(resources, {f.dir.Path() / "src"});
    const auto uses = check.KeysInUse();
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].key, "Start");
    EXPECT_EQ(uses[0].where, "scenes/game.json: Canvas/Button");
    EXPECT_EQ(uses[1].key, "Kill {0} zombies");
    EXPECT_EQ(uses[2].key, "Wall HP");
    EXPECT_EQ(uses[2].where, "src/Hud.cpp:1");
    EXPECT_TRUE(f.Run().empty());
}

TEST(I18nCheckTest, FindsPlantedFaults) {
    struct Case {
        const char* name;
        std::string start, kill, extra;
        std::string kind;
        std::string mentions;
    };
    const Case cases[] = {
        {"missing key", "", "Tue {0} zombies", "", "missing", "no translation of \"Start\" (used in scenes/game.json"},
        {"placeholder mismatch", "Lancer", "Tue {1} zombies", "", "placeholders", "\"Tue {1} zombies\""},
        {"malformed placeholder", "Lancer", "Tue {0 zombies", "", "placeholders", "\"Tue {0 zombies\""},
        {"overflowing label", "Commencer la partie", "Tue {0} zombies", "", "overflow",
         "fr-FR: Canvas/Button: \"Commencer la partie\" needs 380 x 48"},
        {"unused entry", "Lancer", "Tue {0} zombies", "msgid \"Gone\"\nmsgstr \"Parti\"\n", "unused", "\"Gone\" is used nowhere"},
        {"format flag", "Lancer", "Tue {0} zombies", "msgid \"Gone {0}\"\nmsgstr \"Parti {0}\"\n", "format-flag",
         "\"Gone {0}\" has placeholders but no csharp-format flag"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Table("fr-FR", c.start, c.kill, c.extra);
        const auto findings = f.Run();
        const auto it = std::find_if(findings.begin(), findings.end(), [&](const auto& x) { return x.kind == c.kind; });
        ASSERT_NE(it, findings.end()) << c.name;
        EXPECT_NE(it->text.find(c.mentions), std::string::npos) << c.name << ": " << it->text;
        EXPECT_NE(it->text.find("fr-FR"), std::string::npos) << c.name;
        for (const auto& x : findings) EXPECT_NE(x.text.find("fr-FR"), std::string::npos) << c.name << ": " << x.text;
    }
}

TEST(I18nCheckTest, CodeKeysSkipCommentsAndOtherNames) {
    const auto keys = I18nCheck::CodeKeys(
        "/* Tr(\"block\") */ a = Tr(\"One \\\"q\\\"\");\n"
        "b = TrFormat(\"Two {0}\", {n});  // Tr(\"line\")\n"
        "c = UpdateTr(\"no\"); d = \"Tr(\\\"in a string\\\")\";\n"
        "e = TrFormat(\"Three {0} \"\n    \"joined\", {n}); f = Tr(\"Four\") + \"apart\";\n"
        "g = TrFormat(\n    \"Five {0}\", {n}); h = Tr(name) + Tr(\"\") + Tr('\"');\n"
        "k = {\"Tr(\", \"TrFormat(\"}; n = 1'000;\n"
        "m = TrNoop(\"Six, shown later\");\n");
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[0], (std::pair<std::string, int>{"One \"q\"", 1}));
    EXPECT_EQ(keys[1], (std::pair<std::string, int>{"Two {0}", 2}));
    EXPECT_EQ(keys[2], (std::pair<std::string, int>{"Three {0} joined", 4}));
    EXPECT_EQ(keys[3], (std::pair<std::string, int>{"Four", 5}));
    EXPECT_EQ(keys[4], (std::pair<std::string, int>{"Five {0}", 7}));
    EXPECT_EQ(keys[5], (std::pair<std::string, int>{"", 7}));
    EXPECT_EQ(keys[6], (std::pair<std::string, int>{"Six, shown later", 9}));
}

TEST(I18nCheckTest, AMissingTableIsAFinding) {
    Fixture f;
    std::filesystem::remove(f.assets / "locales" / "ru-RU.po");
    EXPECT_EQ(Kinds(f.Run()), std::vector<std::string>{"table"});
}

}  // namespace
}  // namespace qm
