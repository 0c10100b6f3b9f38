/*
 * Writes, replaces and moves real files in a folder made for each test, then checks the contents
 * and that no temporary stays behind. The helpers list the folder and read a file back, so every
 * test ends by comparing the disk with what it should hold, after successes and failures alike.
 */
#include "data/AtomicFile.h"
#include "data/SaveTestStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace qm {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    // The folder is named after the running test, so tests do not see each other's files.
    void SetUp() override { dir_ = SaveTestStates::TempDir(testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Read as bytes, without newline conversion. A missing file gives an empty string.
    std::string Content(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

// The start-up clean-up finds a killed write's leftovers only if the writer names its temporaries as
// the clean-up expects: watch the directory while writes are under way.
TEST_F(AtomicFileTest, EveryTemporaryTheWriterMakesIsOneTheCleanUpRemoves) {
    std::atomic<bool> done{false};
    std::set<std::string> seen;
    std::thread watcher([&] {
        while (!done) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(dir_, ec)) {
                const std::string name = e.path().filename().string();
                // The target itself is expected in the folder; every other name must belong to a
                // temporary.
                if (name != "store-credits.json") seen.insert(name);
            }
        }
    });
    // Two mebibytes make a write last long enough for the watcher to have a chance of seeing its
    // temporary.
    const std::string big(2 << 20, 'c');
    std::string error;
    bool allWritten = true;
    for (int i = 0; i < 400 && (i < 20 || seen.empty()); ++i) {
        allWritten &= AtomicFile::Write(dir_ / "store-credits.json", big, error);
        allWritten &= AtomicFile::CanCreateIn(dir_, error);
    }
    done = true;
    watcher.join();
    EXPECT_TRUE(allWritten) << error;
    ASSERT_FALSE(seen.empty()) << "no temporary was ever seen";
    for (const std::string& name : seen) EXPECT_TRUE(AtomicFile::IsTemporaryName(name)) << name;
    // Neither the writes nor the probes of CanCreateIn may leave anything next to the target.
    EXPECT_EQ(Files(), std::vector<std::string>{"store-credits.json"});
    EXPECT_EQ(Content(dir_ / "store-credits.json"), big);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileSaysWhyAndLeavesNoTemporary) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(dir_ / "qm.dat", std::string_view("old"), error));
    fs::create_directories(dir_ / "data.json" / "inner");  // a folder cannot be replaced by a file
    struct Case {
        fs::path target;
        std::string says;
    };
    // The two cases fail at different stages: the first has its temporary but cannot put it over a
    // folder, the second cannot even make one because the parent folder does not exist.
    for (const Case& c : {Case{dir_ / "data.json", "cannot replace " + (dir_ / "data.json").string()},
                          Case{dir_ / "missing" / "qm.dat", "cannot create a temporary file for"}}) {
        SCOPED_TRACE(c.target.string());
        // Cleared so that the text of the previous case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(AtomicFile::Write(c.target, std::string_view("new"), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The list includes folders, so data.json is still the folder made above, and no temporary of
    // the first case is left.
    EXPECT_EQ(Files(), (std::vector<std::string>{"data.json", "qm.dat"}));
    EXPECT_EQ(Content(dir_ / "qm.dat"), "old");
}

TEST_F(AtomicFileTest, MoveReplacesTheTargetOrReportsAMissingSource) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(dir_ / "store-pending.json", std::string_view("pending"), error));
    ASSERT_TRUE(AtomicFile::Write(dir_ / "aside.json", std::string_view("older"), error));
    EXPECT_TRUE(AtomicFile::Move(dir_ / "store-pending.json", dir_ / "aside.json", error)) << error;
    EXPECT_EQ(Files(), std::vector<std::string>{"aside.json"});
    EXPECT_EQ(Content(dir_ / "aside.json"), "pending");
    // The first move used up the source, so the same call now fails. The target must keep what
    // that move gave it.
    EXPECT_FALSE(AtomicFile::Move(dir_ / "store-pending.json", dir_ / "aside.json", error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_EQ(Content(dir_ / "aside.json"), "pending");
}

}  // namespace
}  // namespace qm
