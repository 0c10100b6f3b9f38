/*
 * Builds tiny games in a temporary folder, runs I18nCheck over them and compares the findings with
 * the fault planted in each. A fixture writes a scene, a configuration and one translation table
 * per language, all in agreement, so an unchanged fixture gives no findings. A test then rewrites
 * or removes one table and runs the check again, which reads the files from disk. Text sizes come
 * from a simple measuring function passed to the check, so widths can be worked out by hand. The
 * first half covers keys, placeholders and tables, the second the layout of labels in their rects.
 */
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "platform/headless/FileResources.h"
#include "ui/I18nCheck.h"
#include "ui/Localization.h"

#include <fstream>
#include <sstream>

namespace qm {
namespace {

// Replaces a file that already exists, which is how Table swaps one language after the constructor
// has written them all. The stream is a temporary, so the text is flushed and closed before the
// function returns.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// A tiny game: one label in a 200 x 60 rect, one configuration text, one Tr call; tables for all
/// seven languages that cover them, so that each test plants one fault.
struct Fixture {
    // Declared before assets, whose initialiser uses its path.
    TempDir dir;
    std::filesystem::path assets = dir.Path() / "assets";

    Fixture() {
        Write(assets / "scenes" / "game.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Button", "components": [
                {"type": "UIRect", "anchor": [0.5, 0.5], "sizeDelta": [200, 60]},
                {"type": "Label", "text": "Start", "fontSize": 40}]}]}]})");
        // The description is a text to translate, while the id beside it must not be taken for a
        // key.
        Write(assets / "data.json", R"({"game_data": {"quests": {"kills": {"description": "Kill {0} zombies", "id": "x1"}}}})");
        // The second Tr call stands in a comment of the written source, so a scan that ignored
        // comments would find a key too many.
        Write(dir.Path() / "src" / "Hud.cpp", "void F() { label.SetText(Tr(\"Wall HP\")); }  // Tr(\"in a comment\")\n");
        for (const std::string& code : Localization::Codes()) Table(code, "Start", "Kill {0} zombies");
    }
    // Writes the whole table anew. The texts are pasted in unescaped, so quotes in them must
    // already be escaped, and extra is raw table text for further entries.
    void Table(const std::string& code, const std::string& start, const std::string& kill, const std::string& extra = "") {
        Write(assets / "locales" / (code + ".po"),
              "msgid \"Start\"\nmsgstr \"" + start + "\"\n\n#, csharp-format\nmsgid \"Kill {0} zombies\"\nmsgstr \"" + kill +
                  "\"\n\nmsgid \"Wall HP\"\nmsgstr \"Wall HP\"\n\n" + extra);
    }
    // Resources and check are made afresh on each call, so a run sees the tables as they are on
    // disk at that moment.
    std::vector<I18nCheck::Finding> Run() {
        FileResources resources(assets);
        I18nCheck check(resources, {dir.Path() / "src"});
        // Every character 20 units wide at size 40, one line of 48.
        check.SetMeasure([](const std::string& text, const std::string&, float size, float, bool) {
            // Counts bytes, which equals characters for the plain ASCII texts used here. "Start"
            // is 5 x 40 x 0.5 = 100 wide and fits the rect of 200.
            return std::optional<Vec2>(Vec2{static_cast<float>(text.size()) * size * 0.5f, size * 1.2f});
        });
        return check.Run();
    }
};

// Keeps order and duplicates, so comparing the result with a list also proves that there are no
// further findings.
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
    // Uses come in the order scene, configuration, code. A scene key is located by file and object
    // path, a code key by file and line.
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].key, "Start");
    EXPECT_EQ(uses[0].where, "scenes/game.json: Canvas/Button");
    EXPECT_EQ(uses[1].key, "Kill {0} zombies");
    EXPECT_EQ(uses[2].key, "Wall HP");
    EXPECT_EQ(uses[2].where, "src/Hud.cpp:1");
    // The unchanged fixture must be free of findings, otherwise the tests that plant a fault could
    // not tell it from noise.
    EXPECT_TRUE(f.Run().empty());
}

TEST(I18nCheckTest, FindsPlantedFaults) {
    struct Case {
        const char* name;
        std::string start, kill, extra;
        std::string kind;
        std::string mentions;
    };
    // Each row changes the French table alone. In the overflow row 19 characters at 20 units make
    // 380, too wide for the rect of 200. The extra entry of the last row has placeholders but
    // lacks the flag line that Table writes for the "Kill" entry.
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
        // Searches by kind instead of taking the first finding, since one planted entry can break
        // more than one rule: "Gone {0}" lacks its flag and is also used by no text.
        const auto it = std::find_if(findings.begin(), findings.end(), [&](const auto& x) { return x.kind == c.kind; });
        // An ASSERT, because the iterator is dereferenced right after it.
        ASSERT_NE(it, findings.end()) << c.name;
        EXPECT_NE(it->text.find(c.mentions), std::string::npos) << c.name << ": " << it->text;
        EXPECT_NE(it->text.find("fr-FR"), std::string::npos) << c.name;
        // The other languages still hold the matching texts, so a finding that does not name
        // French would be a false alarm.
        for (const auto& x : findings) EXPECT_NE(x.text.find("fr-FR"), std::string::npos) << c.name << ": " << x.text;
    }
}

TEST(I18nCheckTest, CodeKeysSkipCommentsAndOtherNames) {
    // The pieces that must yield no key are comments, a name that merely ends in Tr, calls written
    // inside a string, and arguments that are a variable or a character. The quote in '"' must not
    // open a string, nor the separator in 1'000 a character literal, or the calls after them would
    // be misread.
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
    // Adjacent literals are joined as the compiler would join them, and the line is that of the
    // first piece.
    EXPECT_EQ(keys[2], (std::pair<std::string, int>{"Three {0} joined", 4}));
    // The plus sign ends the key, so "apart" is not joined to it.
    EXPECT_EQ(keys[3], (std::pair<std::string, int>{"Four", 5}));
    EXPECT_EQ(keys[4], (std::pair<std::string, int>{"Five {0}", 7}));
    // An empty literal is still reported as a key, unlike the variable and the character beside
    // it.
    EXPECT_EQ(keys[5], (std::pair<std::string, int>{"", 7}));
    EXPECT_EQ(keys[6], (std::pair<std::string, int>{"Six, shown later", 9}));
}

TEST(I18nCheckTest, AMissingTableIsAFinding) {
    Fixture f;
    std::filesystem::remove(f.assets / "locales" / "ru-RU.po");
    // Exactly one finding for the whole table, not one more for each key that it would have held.
    EXPECT_EQ(Kinds(f.Run()), std::vector<std::string>{"table"});
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

/// A panel with a title label, a price label beside it and an icon left of the title; only French
/// differs from the English texts, so that each case plants one layout fault in one language.
struct PanelFixture {
    TempDir dir;
    std::filesystem::path assets = dir.Path() / "assets";

    // Both arguments are pasted into the scene's JSON. titleRect is a list of fields, while
    // titleLabel follows the font size and so must be empty or begin with a comma. In panel units
    // from the centre, the icon spans -230 to -170, the default title box -140 to 60 and the price
    // box 100 to 200.
    explicit PanelFixture(const std::string& titleRect = "\"anchoredPosition\": [-40, 0], \"sizeDelta\": [200, 60]",
                          const std::string& titleLabel = "") {
        Write(assets / "scenes" / "game.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Panels", "components": [{"type": "UIRect", "stretch": true}], "children": [
              {"name": "Shop", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "sizeDelta": [600, 200]},
                                              {"type": "Image", "color": "#202020"}], "children": [
                {"name": "Icon", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "anchoredPosition": [-200, 0],
                                                 "sizeDelta": [60, 60]}, {"type": "Image", "sprite": "coin"}]},
                {"name": "Title", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], )" + titleRect + R"(},
                                                  {"type": "Label", "text": "Shop", "fontSize": 20)" + titleLabel + R"(}]},
                {"name": "Price", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "anchoredPosition": [150, 0],
                                                  "sizeDelta": [100, 60]}, {"type": "Label", "text": "Price", "fontSize": 20}]}
              ]}]}]}]})");
        Write(assets / "data.json", R"({"game_data": {}})");
        // The check is given this folder, so it exists even though it holds no source and adds no
        // keys.
        std::filesystem::create_directories(dir.Path() / "src");
        for (const std::string& code : Localization::Codes()) Table(code, "Shop");
    }
    // The price text is the same in every language, so a layout fault can come from the title
    // alone.
    void Table(const std::string& code, const std::string& shop) {
        Write(assets / "locales" / (code + ".po"),
              "msgid \"Shop\"\nmsgstr \"" + shop + "\"\n\nmsgid \"Price\"\nmsgstr \"Price\"\n");
    }
    std::vector<I18nCheck::Finding> Run() {
        FileResources resources(assets);
        I18nCheck check(resources, {dir.Path() / "src"});
        // Every character half the size wide, lines of 1.2 the size; wrapped text breaks at spaces only.
        check.SetMeasure([](const std::string& text, const std::string&, float size, float width, bool wrap) {
            const float glyph = size * 0.5f;
            float line = 0, widest = 0;
            int lines = 1;
            std::istringstream words(text);
            for (std::string w; words >> w;) {
                const float ww = static_cast<float>(w.size()) * glyph;
                // Requiring a started line keeps a word wider than the rect on the line it is on,
                // instead of leaving an empty line before it. Its full width is then returned.
                if (wrap && line > 0 && line + glyph + ww > width) {
                    widest = std::max(widest, line);
                    line = ww;
                    ++lines;
                } else {
                    line += (line > 0 ? glyph : 0) + ww;
                }
            }
            // The loop records a line when the next one begins, so the last line still has to be
            // counted.
            widest = std::max(widest, line);
            return std::optional<Vec2>(Vec2{widest, static_cast<float>(lines) * size * 1.2f});
        });
        return check.Run();
    }
};

TEST(I18nCheckLayout, ShippedLikePanelPassesAndPlantedFaultsAreFound) {
    EXPECT_TRUE(PanelFixture().Run().empty());
    struct Case {
        const char* name;
        std::string titleRect;   // the title's rect
        std::string titleLabel;  // more fields of its label
        std::string shop;        // the French title
        std::string kind;
        std::string mentions;
    };
    // With centred text, the first title spans -215 to 135 and passes the price's left edge at
    // 100. In the second row "Shop" spans -130 to -90, but the French text's 160 units reach -190,
    // inside the icon. The third row's two lines need 48 in a rect 40 high, and the fourth's
    // single word of 14 characters needs 140 in 100.
    const Case cases[] = {
        // 35 characters on one line, 350 wide and centred: runs past its box into the price beside it.
        {"runs into a label", "\"anchoredPosition\": [-40, 0], \"sizeDelta\": [200, 60]", ", \"wordWrap\": false",
         "La boutique de la grande forteresse", "overlap", "runs into Canvas/Panels/Shop/Price"},
        // Its box overlaps the icon; the English text, centred, stays clear of it, the French one not.
        {"runs into a picture", "\"anchoredPosition\": [-110, 0], \"sizeDelta\": [200, 60]", "", "Boutique du fort",
         "overlap", "runs into Canvas/Panels/Shop/Icon"},
        {"wraps in a one-line box", "\"anchoredPosition\": [-40, 0], \"sizeDelta\": [200, 40]", "", "La boutique du vieux fort",
         "wraps", "wraps onto 2 lines in a rect with room for one"},
        {"a word wider than its box", "\"anchoredPosition\": [-40, 0], \"sizeDelta\": [100, 60]", "", "Ravitaillement",
         "split-word", "has the word \"Ravitaillement\" (140 wide) in a rect 100 wide"},
    };
    for (const Case& c : cases) {
        PanelFixture f(c.titleRect, c.titleLabel);
        // Run before the French text is planted, so that the row's own rect is shown to be sound
        // and the later finding is due to the translation.
        EXPECT_TRUE(f.Run().empty()) << c.name << ": the English texts fit";
        f.Table("fr-FR", c.shop);
        const auto findings = f.Run();
        // Kind alone would not be enough: the first row's long title also reaches past the icon on
        // its left, which is an overlap too.
        const auto it = std::find_if(findings.begin(), findings.end(), [&](const auto& x) {
            return x.kind == c.kind && x.text.find(c.mentions) != std::string::npos;
        });
        // Collected for the failure message, so that a missing finding shows what was reported
        // instead.
        std::string all;
        for (const auto& x : findings) all += x.kind + ": " + x.text + "\n";
        ASSERT_NE(it, findings.end()) << c.name << "\n" << all;
        EXPECT_NE(it->text.find(c.mentions), std::string::npos) << c.name << ": " << it->text;
        for (const auto& x : findings) EXPECT_NE(x.text.find("fr-FR"), std::string::npos) << c.name << ": " << x.text;
    }
}

}  // namespace
}  // namespace qm
