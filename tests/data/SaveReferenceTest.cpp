// Our reader and writer against the platform's own binary formatter (mono, through the C# program
// in tests/tools/nrbf-ref): it must read every file we write, and we every file it writes, with
// every number unchanged to the bit.
#include "data/SaveCodec.h"
#include "data/SaveDataJson.h"
#include "data/SaveTestStates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qm {
namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs the reference program with the arguments; its error output is returned on failure.
testing::AssertionResult RunReference(const std::vector<std::string>& args,
                                      const std::filesystem::path& dir) {
    if (std::string(QM_MONO).empty() || std::string(QM_NRBF_REF).empty())
        return testing::AssertionFailure() << "mono and mcs were not found when the build was configured; "
                                              "run scripts/install-deps and configure again";
    const auto errors = dir / "reference.stderr";
    std::string cmd = "TZ=UTC " + Quote(QM_MONO) + " " + Quote(QM_NRBF_REF);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " 2>" + Quote(errors.string());
    if (std::system(cmd.c_str()) == 0) return testing::AssertionSuccess();
    std::ifstream in(errors);
    return testing::AssertionFailure() << cmd << "\n" << in.rdbuf();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The fixtures as we read them, and random states that reach every field with awkward values.
std::vector<SaveData> States() {
    std::vector<SaveData> states;
    for (const auto& name : SaveTestStates::FixtureNames())
        states.push_back(SaveCodec::Decode(SaveTestStates::Fixture(name)));
    for (uint64_t seed = 1; seed <= 40; ++seed) states.push_back(SaveTestStates::Random(seed));
    return states;
}

TEST(SaveReference, ReadsTheFilesWeWrite) {
    const auto dir = SaveTestStates::TempDir("reference-reads");
    const auto states = States();
    std::vector<std::string> args = {"dump"};
    for (size_t i = 0; i < states.size(); ++i) {
        const auto bytes = SaveCodec::Encode(states[i]);
        std::ofstream(dir / (std::to_string(i) + ".dat"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        args.push_back((dir / (std::to_string(i) + ".dat")).string());
        args.push_back((dir / (std::to_string(i) + ".json")).string());
    }
    ASSERT_TRUE(RunReference(args, dir));
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        const auto text = SaveTestStates::ReadFile(dir / (std::to_string(i) + ".json"));
        EXPECT_EQ(nlohmann::ordered_json::parse(text.begin(), text.end()), SaveTestStates::Exact(states[i]));
    }
    std::filesystem::remove_all(dir);
}

TEST(SaveReference, WritesFilesWeRead) {
    const auto dir = SaveTestStates::TempDir("reference-writes");
    const auto states = States();
    std::vector<std::string> args = {"write"};
    for (size_t i = 0; i < states.size(); ++i) {
        WriteText(dir / (std::to_string(i) + ".json"),
                  SaveDataJson::Write(states[i], SaveDataJson::Numbers::Exact));
        args.push_back((dir / (std::to_string(i) + ".json")).string());
        args.push_back((dir / (std::to_string(i) + ".dat")).string());
    }
    ASSERT_TRUE(RunReference(args, dir));
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        const SaveData read = SaveCodec::Decode(SaveTestStates::ReadFile(dir / (std::to_string(i) + ".dat")));
        EXPECT_EQ(SaveTestStates::Exact(read), SaveTestStates::Exact(states[i]));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
