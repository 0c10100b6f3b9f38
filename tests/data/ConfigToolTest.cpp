/*
 * Runs the configuration tool inside the test process and checks its exit code, its printed output
 * and its error text. The fixture writes documents to temporary files, passes their paths as
 * arguments and captures both streams; for "parse" the output is read back as JSON. The exit codes
 * follow one pattern: 0 for success, 1 for a document that is rejected or has problems, 2 for a
 * bad invocation, a parse error or an unreadable input. The JsonWriter tests check the text format
 * that the tool's output relies on, down to the spelling of floats.
 */
#include "data/ConfigTestDocs.h"
#include "data/ConfigTool.h"
#include "data/JsonWriter.h"
#include "data/SaveCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

class ConfigToolTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        // Named after the test too: CTest runs the cases of this suite side by side.
        const std::string path = ::testing::TempDir() + "config_tool_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
        // Binary mode keeps the bytes as given, which the encoded save and the invalid text below
        // need. The temporary stream closes at the end of the statement, so the file is complete
        // before the tool opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The arguments start with the command; there is no program name in front.
    ToolRun Tool(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = RunConfigTool(args, out, err);
        return {code, out.str(), err.str()};
    }
    // Throws if the output is not JSON, so it suits only runs that are expected to print a result.
    Json Output(const ToolRun& run) { return Json::parse(run.out); }
};

TEST_F(ConfigToolTest, ParsePrintsTheLastParseAndExitsByItsResult) {
    auto good = test::WithSettings(test::MinimalDoc(), 300, 9);
    // 1e-45 and 3.4028235e38 are the two ends of the positive range of a 32-bit float, and 0.1 has
    // no exact binary form. Printed as doubles, they would come out with a long tail of digits.
    good["game_data"]["upgrade_prices"] = {0.1, 1e-45, 3.4028235e38};
    good["game_data"]["upgrades"] = Json::parse(R"({"tower": {"tower_range": {"upgrade_name": "R",
        "description": "D", "start": 40, "step": 0.3, "max": 80, "currency": "%", "price_start_index": 1,
        "price_step_index": 2, "gems": true}}})");
    good["game_data"]["powerups"] = {{"zombie_emp", {{"name", "n"}, {"description", "d"}, {"cost", 0}}}};
    const std::string goodPath = Write("good.json", test::Text(good));
    // The two failures differ: this document lacks a required member, so the parse returns false
    // and the code is 1. The broken one has a wave key that is no number, which is an error with
    // code 2.
    auto rejected = test::MinimalDoc();
    rejected["game_data"].erase("tower_level_upgrades");
    const std::string rejectedPath = Write("rejected.json", test::Text(rejected));
    const std::string brokenPath = Write("broken.json", test::MinimalWith("waves_plan", R"({"x1": []})"));

    const ToolRun ok = Tool({"parse", goodPath, "--first-start"});
    ASSERT_EQ(ok.code, 0) << ok.err;
    const Json j = Output(ok);
    EXPECT_EQ(j["result"], true);
    EXPECT_EQ(j["message"], "");
    EXPECT_EQ(j["overwriteStart"], false);
    EXPECT_EQ(j["curLevel"], 1);
    // On a first start the balance comes from the document's starting_gold and starting_gems.
    EXPECT_EQ(j["saveData"]["money"], 300);
    EXPECT_EQ(j["saveData"]["gems"], 9);
    EXPECT_EQ(j["saveData"]["upgradeData"], Json::parse(R"([{"upgradeType": "tower_range", "level": 0}])"));
    EXPECT_EQ(j["saveData"]["powerupUnlocked"], Json::parse(R"(["zombie_emp"])"));
    const Json& gm = j["gameMaster"];
    EXPECT_EQ(gm["upgradesData"][0]["upgradeCategory"], "tower");
    EXPECT_EQ(gm["upgradesData"][0]["gems"], true);
    EXPECT_EQ(gm["settings"]["start_money"], 300);
    // The document has no "waves" member; the key is still printed, with null as its value.
    EXPECT_EQ(gm["wavesData"], nullptr);
    EXPECT_EQ(gm["wavePlan"][0], Json::parse(R"({"level": 1, "waveData": [{"angle": 0, "enemyType": "z1",
        "amount": 3}]})"));
    // Floats print as the shortest text of the 32-bit value.
    EXPECT_NE(ok.out.find("\"upgradeCost\":[0.1,1e-45,3.4028235e+38]"), std::string::npos) << ok.out;
    // Searched in the raw text, because parsing the output would hide how the number was spelled.
    EXPECT_NE(ok.out.find("\"step\":0.3,"), std::string::npos);
    // The document leaves several of these out, so the loop shows that a key is printed even when
    // nothing was configured for it.
    for (const char* key : {"levelsData", "upgradesData", "powerupData", "upgradeCost", "upgradeGems",
                            "inApps", "wavePlan", "dailyRewards", "quests", "towerLevelUpgrades", "wavesData",
                            "settings", "baseExpansionMinWave", "baseCosts", "barricadeCosts"}) {
        EXPECT_TRUE(gm.contains(key)) << key;
    }

    const ToolRun no = Tool({"parse", rejectedPath});
    EXPECT_EQ(no.code, 1);
    EXPECT_EQ(Output(no)["result"], false);
    EXPECT_NE(Output(no)["message"].get<std::string>().find("tower_level_upgrades"), std::string::npos);

    const ToolRun bad = Tool({"parse", brokenPath});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(Output(bad)["result"], "error");
    EXPECT_EQ(Output(bad)["message"], "game_data.waves_plan.\"x1\": wave number is not an integer");
}

TEST_F(ConfigToolTest, ParseRunsDocumentsInOrderOnOneStateAsTheFallbackDoes) {
    // The first document is rejected after it set the settings and the upgrades; the second lacks
    // settings, so the first one's survive, and the saved level entry stays.
    auto first = test::WithSettings(test::MinimalDoc(), 300, 9);
    // Erased last, but what counts is that the parser has already taken over the settings and
    // upgrades when it finds this member missing.
    first["game_data"].erase("tower_level_upgrades");
    first["game_data"]["upgrades"] = Json::parse(R"({"wall": {"wall_hp": {"upgrade_name": "W",
        "description": "D", "start": 100, "step": 10, "max": 200, "currency": "", "price_start_index": 0,
        "price_step_index": 1, "gems": false}}})");
    const ToolRun run = Tool({"parse", Write("first.json", test::Text(first)),
                              Write("second.json", test::Text(test::MinimalDoc())), "--first-start"});
    // The exit code follows the last document, so the run succeeds; the rejection of the first one
    // shows only in the error text.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("first.json: false"), std::string::npos) << run.err;
    const Json j = Output(run);
    EXPECT_EQ(j["gameMaster"]["settings"]["start_gems"], 9);
    // Unlike the settings, the upgrade definitions do not survive a document without them. The
    // saved level stays in the save data even though its definition is gone.
    EXPECT_EQ(j["gameMaster"]["upgradesData"], Json::array());
    EXPECT_EQ(j["saveData"]["money"], 300);
    EXPECT_EQ(j["saveData"]["upgradeData"], Json::parse(R"([{"upgradeType": "wall_hp", "level": 0}])"));
}

TEST_F(ConfigToolTest, CheckListsProblemsWithTheirPaths) {
    auto doc = test::MinimalDoc();
    // One group carries two faults: the kind is spelled with a capital letter, and the amount of 0
    // leaves the wave without zombies. Both must be reported.
    doc["game_data"]["waves_plan"] = {{"1", Json::array({Json::array({0, "Z1", 0})})}};
    const ToolRun run = Tool({"check", Write("check.json", test::Text(doc))});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("game_data.waves_plan.\"1\"[0][1]: unknown zombie kind \"Z1\""),
              std::string::npos);
    EXPECT_NE(run.out.find("game_data.waves_plan.\"1\": the wave has no zombies"), std::string::npos);
    EXPECT_NE(run.out.find("game_data.upgrades: upgrade \"wall_hp\" is missing"), std::string::npos);
    EXPECT_NE(run.out.find("game_data.powerups: powerup \"battle_drums\" is missing"), std::string::npos);
    EXPECT_NE(run.out.find("game_data.upgrade_prices: empty"), std::string::npos);
    EXPECT_NE(run.out.find("game_data.waves: missing"), std::string::npos);
    // Reads the output line by line until none is left. Searching backwards from position 0 can
    // match only at the start, so this checks that each line begins with a path.
    for (std::istringstream lines(run.out);;) {
        std::string line;
        if (!std::getline(lines, line)) break;
        EXPECT_EQ(line.rfind("game_data", 0), 0u) << line;
    }

    const ToolRun broken = Tool({"check", Write("check_broken.json", test::MinimalWith("map", "[]"))});
    EXPECT_EQ(broken.code, 1);
    // Compared as a whole: when the parser refuses the document, its message stands alone and none
    // of the missing upgrades or powerups are listed after it.
    EXPECT_EQ(broken.out, "game_data.map: no map to play: the list is empty\n");

    // The reader's own refusals reach the check, with their place and the raw bytes escaped.
    const ToolRun deep = Tool({"check", Write("check_deep.json", test::MinimalWith("tower_level_upgrades",
                                                                                  std::string(50'000, '[')))});
    EXPECT_EQ(deep.code, 1);
    EXPECT_NE(deep.out.find("nested deeper than 64 levels"), std::string::npos) << deep.out;
    // The input holds 50,000 brackets, so a short output proves that the message does not echo it.
    EXPECT_LT(deep.out.size(), 400u);
    const ToolRun raw = Tool({"check", Write("check_raw.json", "{\"game_data\": \xff\xfe}")});
    EXPECT_EQ(raw.code, 1);
    // The byte 0xFF never occurs in valid UTF-8, so it must reach the output only in its escaped
    // spelling.
    EXPECT_EQ(raw.out.find('\xff'), std::string::npos) << raw.out;
    EXPECT_NE(raw.out.find("\\xFF"), std::string::npos) << raw.out;
}

TEST_F(ConfigToolTest, BadInvocationsExitWithTwo) {
    // A document that parses, so the cases that name it fail because of their arguments and not
    // because of its content.
    const std::string doc = Write("usage.json", test::Text(test::MinimalDoc()));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"parse"},
        {"parse", doc, "--bogus"},
        {"parse", doc, "--save"},
        {"parse", ::testing::TempDir() + "no_such_file.json"},
        {"check"},
        {"check", doc, doc},
        {"check", "--x", doc}};
    // The message must go to the error stream and leave the output empty, so that a caller reading
    // the output never takes a usage text for a result.
    for (const auto& args : cases) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
    // Help that was asked for is a success and goes to the normal output, unlike the usage errors
    // above.
    EXPECT_EQ(Tool({"--help"}).code, 0);
    EXPECT_NE(Tool({"parse", "--help"}).out.find("--first-start"), std::string::npos);
}

TEST(JsonWriter, FloatsAreShortestRoundTripText) {
    // The text is the shortest that reads back as the same float: 1.00000012f needs just 1.0000001
    // to be told apart from its neighbours. JSON has no infinity, so it is written as a number
    // beyond the range of a double.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-0.7f, "-0.7"},
        {1.00000012f, "1.0000001"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::infinity(), "1e999"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(JsonWriter::FormatFloat(value), text);
}

TEST(JsonWriter, WritesNestedValuesWithEscapes) {
    JsonWriter w;
    w.BeginObject().Key("a").BeginArray().Int(1).String("q\"\\\n\x01").Null().EndArray();
    w.Key("b").BeginObject().EndObject().Key("c").Raw("[true]").EndObject();
    EXPECT_EQ(w.Text(), R"({"a":[1,"q\"\\\n\u0001",null],"b":{},"c":[true]})");
    // Parsing with the other library confirms that the text is valid JSON, beyond matching the
    // expected string.
    EXPECT_NO_THROW(Json::parse(w.Text()));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(ConfigToolTest, ParseStartsFromAGivenSaveFileAndRefusesABrokenOne) {
    SaveData saved;
    // The document has no settings and the run is not a first start, so these 77 must come through
    // untouched.
    saved.money = 77;
    saved.upgradeData = std::vector<UpgradeData>{{"tower_range", 3}};
    const auto bytes = SaveCodec::Encode(saved);
    // Built from a pair of iterators, so a zero byte in the encoded save does not cut the string
    // short.
    const std::string savePath = Write("state.dat", std::string(bytes.begin(), bytes.end()));
    auto doc = test::MinimalDoc();
    doc["game_data"]["upgrades"] = Json::parse(R"({"tower": {"tower_range": {"upgrade_name": "R",
        "description": "D", "start": 40, "step": 2, "max": 80, "currency": "%", "price_start_index": 0,
        "price_step_index": 1, "gems": false}}})");
    const std::string docPath = Write("with-upgrade.json", test::Text(doc));

    const ToolRun run = Tool({"parse", docPath, "--save", savePath});
    ASSERT_EQ(run.code, 0) << run.err;
    const Json j = Output(run);
    EXPECT_EQ(j["saveData"]["money"], 77);
    // Level 3 must survive although the document defines the same upgrade; an entry made anew
    // would start at 0.
    EXPECT_EQ(j["saveData"]["upgradeData"], Json::parse(R"([{"upgradeType": "tower_range", "level": 3}])"))
        << "the saved level is kept";

    // The document is fine here, so the code of 2 comes from the save file, and the message has to
    // name that file.
    const ToolRun broken = Tool({"parse", docPath, "--save", Write("broken.dat", "not a save file")});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("broken.dat"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace qm
