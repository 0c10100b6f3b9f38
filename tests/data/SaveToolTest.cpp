/*
 * Runs the save tool's entry point inside the test process and checks its exit code and what it
 * prints. Tool builds the argument array, captures both output streams and returns them with the
 * code as a Result. The codes expected are 0 for success and help, 1 for a file that cannot be
 * used and 2 for wrong usage.
 */
#include "data/SaveCodec.h"
#include "data/SaveDataJson.h"
#include "data/SaveTestStates.h"
#include "data/SaveTool.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qm {
namespace {

struct Result {
    int code;
    std::string out, err;
};

Result Tool(std::vector<std::string> args) {
    // The tool expects its own name first, as in argv[0]. It must be inserted before the pointers
    // below are taken, since inserting can move the strings.
    args.insert(args.begin(), "save");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunSaveTool(static_cast<int>(argv.size()), argv.data());
    // Text still in the stdio buffers has to reach the captured streams before they are read back.
    std::fflush(stdout);
    std::fflush(stderr);
    Result r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return r;
}

class SaveToolTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = SaveTestStates::TempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(SaveToolTest, DumpAndWriteRoundTrip) {
    const std::string fixture = (SaveTestStates::FixtureDir() / "rich.dat").string();
    const Result dump = Tool({"dump", fixture});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(dump.out)["user_id"], "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    std::ofstream(Path("state.json")) << dump.out;
    const Result write = Tool({"write", Path("state.json"), Path("out.dat")});
    ASSERT_EQ(write.code, 0) << write.err;
    // Compares the decoded state and not the file's bytes, so the check is that dump and write
    // lose no value, exact float bits included.
    EXPECT_EQ(SaveTestStates::Exact(SaveCodec::Decode(SaveTestStates::ReadFile(Path("out.dat")))),
              SaveTestStates::FixtureExpected("rich"));
}

TEST_F(SaveToolTest, AnUnreadableFileIsOneLineWithOffsetAndReason) {
    auto bytes = SaveTestStates::Fixture("rich");
    // The cut leaves bytes 0 to 99. The length at byte 98 asks for 8 bytes, but only byte 99
    // follows it, hence "the 1 bytes left" in the message.
    bytes.resize(100);
    std::ofstream(Path("cut.dat"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 100);
    const Result r = Tool({"dump", Path("cut.dat")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err,
              "qm-tool: " + Path("cut.dat") + ": byte 98: length 8 of class name exceeds the 1 bytes left\n");
}

TEST_F(SaveToolTest, BadInputFilesFailWithExitCodeOne) {
    std::ofstream(Path("bad.json")) << R"({"levelData": [{"wave": "x"}]})";
    const Result badJson = Tool({"write", Path("bad.json"), Path("out.dat")});
    EXPECT_EQ(badJson.code, 1);
    EXPECT_NE(badJson.err.find("/levelData/0/wave: expected an integer"), std::string::npos) << badJson.err;
    // Faulty input must be noticed before the output is opened, so that no empty or partial file
    // is left.
    EXPECT_FALSE(std::filesystem::exists(Path("out.dat")));
    const Result missing = Tool({"dump", Path("nothing.dat")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST_F(SaveToolTest, BadUsageExitsWithTwo) {
    // Covers no command, an unknown command, too few and too many arguments, and unknown options
    // before and after a command.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"load", "x"},
        {"dump"},
        {"dump", "a", "b"},
        {"write", "a"},
        {"dump", "--pretty", "a"},
        {"--frobnicate"},
    };
    for (const auto& args : cases) {
        const Result r = Tool(args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: qm-tool save"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Tool({"--help"}).code, 0);
}

}  // namespace
}  // namespace qm
