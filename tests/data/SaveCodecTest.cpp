/*
 * Checks the binary save codec from four sides: stored fixtures, generated states, the layout of
 * the written bytes, and broken input. Fixtures are decoded and compared with their expected form,
 * then sent through the encoder and decoded again. The writer tests look at the raw bytes or the
 * object graph, because a round trip alone would not show duplicated records. Broken input has to
 * end in a normal result or a SaveFormatError.
 */
#include "data/NrbfReader.h"
#include "data/SaveCodec.h"
#include "data/SaveFormatError.h"
#include "data/SaveTestStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace qm {
namespace {

// Moves on by one byte after a match, so overlapping matches count too. An empty text would match
// at every byte.
size_t Occurrences(const std::vector<uint8_t>& bytes, std::string_view text) {
    size_t n = 0;
    auto it = bytes.begin();
    while ((it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end()) {
        ++n;
        ++it;
    }
    return n;
}

// Every fixture was written by the platform's formatter; its .exact.json is what that formatter
// reads back from it.
TEST(SaveCodecFixtures, ReadAsTheReferenceFormatterReadsThem) {
    for (const auto& name : SaveTestStates::FixtureNames()) {
        SCOPED_TRACE(name);
        const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture(name));
        EXPECT_EQ(SaveTestStates::Exact(data), SaveTestStates::FixtureExpected(name));
    }
}

TEST(SaveCodecFixtures, SurviveOurWriter) {
    for (const auto& name : SaveTestStates::FixtureNames()) {
        SCOPED_TRACE(name);
        const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture(name));
        // The second decode is held against the fixture's expected form, not against the first
        // decode, so an error common to both still shows.
        const SaveData again = SaveCodec::Decode(SaveCodec::Encode(data));
        EXPECT_EQ(SaveTestStates::Exact(again), SaveTestStates::FixtureExpected(name));
    }
}

TEST(SaveCodecFixtures, FreshStateIsTheDefaultWithTheMinimumDate) {
    const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture("fresh"));
    EXPECT_EQ(data, SaveData{});
    EXPECT_EQ(data.dailyDate.raw, 0u);  // claimable at once
}

TEST(SaveCodecFixtures, CapacityAboveCountReadsOnlyTheItems) {
    const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture("capacity"));
    // Stops the test here if the list is absent, because the lines below dereference it.
    ASSERT_TRUE(data.levelData);
    ASSERT_EQ(data.levelData->size(), 3u);  // 4 slots, 3 items
    EXPECT_EQ(data.levelData->at(2).wave, 30);
    EXPECT_EQ(data.levelData->at(0).buildings->size(), 3u);
    EXPECT_EQ(data.doneTutorials, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(data.dailyClaimed, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(data.questData);
    EXPECT_EQ(data.questData->size(), 1u);
}

TEST(SaveCodecFixtures, NullsStayNull) {
    const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture("nulls"));
    EXPECT_FALSE(data.user_id);
    EXPECT_FALSE(data.buildData);
    EXPECT_FALSE(data.inApps);
    EXPECT_FALSE(data.levelData->at(0).powerups);
    EXPECT_FALSE(data.levelData->at(1).buildings);
    EXPECT_FALSE(data.levelData->at(0).buildings->at(0).nodeType);
    // Two nulls in a row and a single one at the end. The format can store a run of nulls as one
    // counted record, which must expand to the right number of slots.
    const std::vector<NullableString> unlocked = {"nuke", std::nullopt, std::nullopt, "shock", std::nullopt};
    EXPECT_EQ(data.powerupUnlocked, unlocked);
}

TEST(SaveCodecFixtures, LocalDailyDateKeepsTicksAndKind) {
    const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture("localdate"));
    EXPECT_EQ(data.dailyDate.GetKind(), DateTime::Local);
    // A tick is 100 nanoseconds, so the last seven digits are the fraction of a second. The count
    // must come back without the kind mixed in.
    EXPECT_EQ(data.dailyDate.Ticks(), 638460882001234567);  // 2024-03-15 08:30:00.1234567
}

TEST(SaveCodecFixtures, RepeatedStringsReadAsEqualTexts) {
    const SaveData data = SaveCodec::Decode(SaveTestStates::Fixture("rich"));
    const auto& buildings = *data.levelData->at(0).buildings;
    ASSERT_EQ(buildings.size(), 13u);
    for (size_t i = 1; i < buildings.size(); ++i) EXPECT_EQ(buildings[i].nodeType, "Tower");
    EXPECT_EQ(data.inApps->at(3), "gems_pack_1");
}

TEST(SaveCodecRoundTrip, RandomStatesComeBackBitForBit) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        const SaveData data = SaveTestStates::Random(seed);
        // Compares the exact forms because float equality would reject a NaN that came back intact
        // and accept 0 in place of -0.
        ASSERT_EQ(SaveTestStates::Exact(SaveCodec::Decode(SaveCodec::Encode(data))),
                  SaveTestStates::Exact(data));
    }
}

TEST(SaveCodecWriter, WritesEachTextOnce) {
    SaveData data;
    data.levelData->resize(3);
    for (auto& level : *data.levelData)
        for (int i = 0; i < 50; ++i) level.buildings->emplace_back("Tower", 1, 0.f, 0.f, 0.f, 0.f, i);
    const auto bytes = SaveCodec::Encode(data);
    // The leading byte is the text's length, 5, so this finds string records and not stray
    // letters. The hex escape ends at T only because T is not a hex digit; a name starting with A
    // to F would be swallowed by it.
    EXPECT_EQ(Occurrences(bytes, "\x05Tower"), 1u);  // one string record, 149 references
    EXPECT_EQ(SaveCodec::Decode(bytes), data);
}

// The platform's empty lists share one static array per element type, and the writer has to
// reproduce that sharing: one array for the int lists, not four.
TEST(SaveCodecWriter, EmptyListsOfOneElementTypeShareOneArray) {
    const auto bytes = SaveCodec::Encode(SaveData{});
    const NrbfReader::Graph g = NrbfReader::Read(bytes);
    size_t intArrays = 0, otherArrays = 0;
    for (const auto& o : g.objects) {
        if (o.kind == NrbfReader::ObjectKind::PrimitiveArray) ++intArrays;
        if (o.kind == NrbfReader::ObjectKind::ValueArray) ++otherArrays;
    }
    EXPECT_EQ(intArrays, 1u);    // four int lists
    EXPECT_EQ(otherArrays, 5u);  // two string lists, and one each for four record lists
}

// A stream that breaks off anywhere is refused with the offset where it broke off, and a stream
// with any one byte damaged is read or refused, never anything worse.
TEST(SaveCodecBadInput, EveryTruncationIsRefused) {
    const auto bytes = SaveTestStates::Fixture("rich");
    // Starts at 0, the empty stream, and stops one byte short of the whole, which is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            SaveCodec::Decode(cut);
            ADD_FAILURE() << "accepted a stream cut at " << n;
        } catch (const SaveFormatError& e) {
            // A larger offset would mean the reader claims to have got past the end of the cut
            // stream.
            ASSERT_LE(e.Offset(), n);
        }
    }
}

TEST(SaveCodecBadInput, DamagedBytesAreReadOrRefused) {
    const auto bytes = SaveTestStates::Fixture("nulls");
    size_t refused = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}}) {
            // A fresh copy each time keeps the damage to one byte. Where the value equals the
            // original byte, the stream is unchanged and simply decodes.
            auto damaged = bytes;
            damaged[i] = value;
            try {
                SaveCodec::Decode(damaged);
            } catch (const SaveFormatError& e) {
                ASSERT_LE(e.Offset(), bytes.size());
                ++refused;
            }
        }
    }
    // Much of a stream is names and numbers where any byte is as good as another; the rest is noticed.
    EXPECT_GT(refused, bytes.size() / 4);
}

}  // namespace
}  // namespace qm
