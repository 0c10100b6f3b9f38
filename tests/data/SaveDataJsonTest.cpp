/*
 * Checks the JSON form of a save in both number modes: Text, with readable numbers, and Exact,
 * with floats as integer bit patterns. Write tests parse the output again and look at single
 * fields, and round trips compare the text of a second write with the first. Read tests cover
 * defaults, rounding, and the error text, which has to lead the user to the faulty value.
 */
#include "data/SaveDataJson.h"
#include "data/SaveTestStates.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <limits>

namespace qm {
namespace {

using Numbers = SaveDataJson::Numbers;

// Parsing and dumping keeps integers apart from floats, so "20" and "20.0" stay different here. A
// missing key throws.
std::string Field(const std::string& json, const std::string& key) {
    const auto tree = nlohmann::ordered_json::parse(json);
    return tree.at(key).dump();
}

std::string MoneyText(float money) {
    SaveData d;
    d.money = money;
    return Field(SaveDataJson::Write(d), "money");
}

TEST(SaveDataJsonWrite, FloatsAsTheShortestTextThatReadsBack) {
    // Shortest means shortest for a float: 0.1f widened to a double would print as
    // 0.10000000149011612. The table also takes in the largest finite float and the smallest
    // positive one. JSON has no number for NaN or the infinities, so they are written as strings.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {20.0f, "20"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {-1.25f, "-1.25"},
        {0.0f, "0"},
        {-0.0f, "-0.0"},  // "-0" would read back as the integer 0
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyText(c.value), c.text) << c.text;
}

TEST(SaveDataJsonWrite, LastCalcedIsADouble) {
    SaveData d;
    // Going through a float on the way to a double would turn this into 0.10000000149011612.
    d.levelData->emplace_back().lastCalced = 0.1;
    const auto tree = nlohmann::ordered_json::parse(SaveDataJson::Write(d));
    EXPECT_EQ(tree["levelData"][0]["lastCalced"].dump(), "0.1");
}

TEST(SaveDataJsonWrite, KeysInDeclarationOrderAndTheDocumentedShapes) {
    SaveData d;
    d.language.reset();
    d.inApps.reset();
    d.powerupUnlocked = std::vector<NullableString>{"nuke", std::nullopt};
    d.dailyDate = DateTime::FromTicks(638460882001234567, DateTime::Local);
    // The ordered tree keeps the keys as they were written; the plain json type would sort them
    // and hide a wrong order.
    const auto tree = nlohmann::ordered_json::parse(SaveDataJson::Write(d));
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree.items()) keys.push_back(key);
    // Must stop the test on a mismatch, since the lines below index into the list.
    ASSERT_EQ(keys.size(), 33u);
    EXPECT_EQ(keys.front(), "user_id");
    EXPECT_EQ(keys[21], "dailyDate");
    EXPECT_EQ(keys.back(), "upgradedWorkers");
    EXPECT_EQ(tree["dailyDate"].dump(), R"({"ticks":638460882001234567,"kind":2})");
    EXPECT_TRUE(tree["language"].is_null());
    EXPECT_TRUE(tree["inApps"].is_null());
    EXPECT_EQ(tree["powerupUnlocked"].dump(), R"(["nuke",null])");
    // An empty list is written as [] and an absent one as null, so the two stay distinct when read
    // back.
    EXPECT_EQ(tree["levelData"].dump(), "[]");
}

TEST(SaveDataJsonRoundTrip, ExactFormKeepsEveryBit) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        const SaveData d = SaveTestStates::Random(seed);
        const std::string exact = SaveDataJson::Write(d, Numbers::Exact);
        // Compares texts and not states, because a NaN is unequal to itself.
        ASSERT_EQ(SaveDataJson::Write(SaveDataJson::Read(exact, Numbers::Exact), Numbers::Exact), exact)
            << seed;
    }
}

TEST(SaveDataJsonRoundTrip, TextFormKeepsEveryNumberButNaNPayloads) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        const SaveData d = SaveTestStates::Random(seed);
        // Covers indented output and, with -1, everything on one line. A NaN's payload is lost in
        // this form, but both writes say "NaN", so the texts still agree.
        for (int indent : {2, -1}) {
            const std::string text = SaveDataJson::Write(d, Numbers::Text, indent);
            ASSERT_EQ(SaveDataJson::Write(SaveDataJson::Read(text), Numbers::Text, indent), text) << seed;
        }
    }
}

TEST(SaveDataJsonRead, FloatsFromTheirOwnTextNotThroughADouble) {
    // Rounding this text to a double first and then to a float gives the neighbouring float.
    const char* text = "7.038531e-26";
    const float direct = std::strtof(text, nullptr);
    const auto viaDouble = static_cast<float>(std::strtod(text, nullptr));
    // Guards the test itself: if both routes gave the same float, the check below would prove
    // nothing.
    ASSERT_NE(std::bit_cast<uint32_t>(direct), std::bit_cast<uint32_t>(viaDouble));
    const SaveData d = SaveDataJson::Read(std::string(R"({"money": )") + text + "}");
    EXPECT_EQ(std::bit_cast<uint32_t>(d.money), std::bit_cast<uint32_t>(direct));
}

TEST(SaveDataJsonRead, MissingKeysKeepTheirDefaults) {
    const SaveData d = SaveDataJson::Read(R"({"money": 5, "levelData": [{"wave": 3}]})");
    EXPECT_EQ(d.money, 5);
    // Defaults are the type's own initial values, not zero: 20 gems and -1 for performance. The
    // same holds inside list elements, where absent buildings give an empty list, not null.
    EXPECT_EQ(d.gems, 20);
    EXPECT_EQ(d.performance, -1);
    ASSERT_EQ(d.levelData->size(), 1u);
    EXPECT_EQ(d.levelData->at(0).wave, 3);
    EXPECT_TRUE(d.levelData->at(0).buildings->empty());
}

TEST(SaveDataJsonRead, ErrorsNameThePath) {
    // Paths count list elements from 0, so the second level is /levelData/1. The range cases are
    // well-formed numbers that do not fit the field: 3000000000 is above the 32-bit maximum of
    // 2147483647, and 1e60 fits a double but not a float.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"levelData": [{"wave": 1}, {"wav": 2}]})", "/levelData/1: unknown field \"wav\" in LevelData"},
        {R"({"appStarts": 1.5})", "/appStarts: expected an integer"},
        {R"({"appStarts": 3000000000})", "/appStarts: integer out of range"},
        {R"({"money": "lots"})", "/money: expected a number"},
        {R"({"money": 1e60})", "/money: number out of range"},
        {R"({"inApps": "no_ads"})", "/inApps: expected an array or null"},
        {R"({"inApps": [1]})", "/inApps/0: expected a string or null"},
        {R"({"dailyDate": {"ticks": 5, "kind": 7}})", "/dailyDate/kind: expected 0"},
        {R"({"dailyDate": {"ticks": -1, "kind": 1}})", "/dailyDate/ticks: expected a tick count"},
        {R"({"dailyDate": 5})", "/dailyDate: expected {\"ticks\": N, \"kind\": K}"},
        {R"({"money": 1, "money": 2})", "duplicate key \"money\""},
        {R"({"money": )", "parse error"},
        {R"([1, 2])", "/: expected an object for SaveData"},
    };
    for (const auto& c : cases) {
        try {
            SaveDataJson::Read(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            // Looks for the message anywhere in the error, so the text around it may change
            // without breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SaveDataJsonRead, ExactFormWantsBitPatterns) {
    // 2139095040 is 0x7F800000, the bit pattern of positive infinity. A fraction is no bit
    // pattern, and 4294967296 is 2^32, one more than 32 bits can hold, so both are refused below.
    EXPECT_EQ(std::bit_cast<uint32_t>(SaveDataJson::Read(R"({"money": 2139095040})", Numbers::Exact).money),
              0x7F800000u);
    EXPECT_THROW(SaveDataJson::Read(R"({"money": 1.5})", Numbers::Exact), std::runtime_error);
    EXPECT_THROW(SaveDataJson::Read(R"({"money": 4294967296})", Numbers::Exact), std::runtime_error);
}

}  // namespace
}  // namespace qm
