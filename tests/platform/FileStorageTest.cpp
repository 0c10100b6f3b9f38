/*
 * Tests file storage confined to one data directory: round trips, refused names, failed writes and
 * reads during a write. The fixture places that directory one level below the temporary root, so
 * that anything written outside it can be noticed. Listing compares the whole tree afterwards,
 * which also reveals leftover temporary files. Ordinary failures come back as false or nullopt,
 * while a name that leaves the directory throws invalid_argument and an unusable directory throws
 * runtime_error.
 */
#include "platform/TempDir.h"
#include "platform/headless/FileStorage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace qm {
namespace {

std::vector<std::string> Listing(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        names.push_back(std::filesystem::relative(entry.path(), directory).string());
    }
    // Directory iteration has no defined order, so the names are sorted to make them comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class FileStorageTest : public testing::Test {
protected:
    // The order of these members matters: each initialiser uses the one before it.
    TempDir temp;
    std::filesystem::path dataDir = temp.Path() / "data";
    FileStorage storage{dataDir};
};

TEST_F(FileStorageTest, FilesRoundTripBytesAndStayInsideTheDirectory) {
    // The explicit length is needed because the data starts with a zero byte; built from a plain C
    // string it would be empty.
    const std::string binary("\x00\x01\xff save \x00 tail", 14);
    EXPECT_EQ(storage.DataDirectory(), dataDir.string());
    EXPECT_EQ(storage.PathOf("qm.dat"), dataDir.string() + "/qm.dat");
    EXPECT_FALSE(storage.Exists("qm.dat"));
    EXPECT_EQ(storage.ReadText("qm.dat", 1 << 20), std::nullopt);

    ASSERT_TRUE(storage.WriteText("qm.dat", binary));
    EXPECT_TRUE(storage.Exists("qm.dat"));
    EXPECT_EQ(storage.ReadText("qm.dat", 1 << 20), binary);
    ASSERT_TRUE(storage.WriteText("qm.dat", "second"));
    EXPECT_EQ(storage.ReadText("qm.dat", 1 << 20), "second");
    ASSERT_TRUE(storage.WriteText("empty.json", ""));
    EXPECT_EQ(storage.ReadText("empty.json", 1 << 20), "");
    ASSERT_TRUE(storage.WriteText("backup/old.dat", "kept"));

    // The unreadable-save path: keep the old file beside the fresh one.
    ASSERT_TRUE(storage.Rename("qm.dat", "qm.dat.bad"));
    EXPECT_FALSE(storage.Exists("qm.dat"));
    EXPECT_EQ(storage.ReadText("qm.dat.bad", 1 << 20), "second");
    EXPECT_FALSE(storage.Rename("qm.dat", "other"));
    EXPECT_TRUE(storage.Remove("qm.dat.bad"));
    EXPECT_FALSE(storage.Remove("qm.dat.bad"));

    EXPECT_EQ(Listing(dataDir), (std::vector<std::string>{"backup", "backup/old.dat", "empty.json"}));
    // The four entries are data, data/backup, data/backup/old.dat and data/empty.json.
    EXPECT_EQ(Listing(temp.Path()).size(), 4u) << "something was written outside the data directory";
}

TEST_F(FileStorageTest, NamesThatLeaveTheDirectoryAreRefusedByEveryOperation) {
    const std::filesystem::path victim = temp.Path() / "victim.dat";
    std::ofstream(victim) << "precious";
    ASSERT_TRUE(storage.WriteText("ok.dat", "ok"));

    // Covers climbing out directly, an absolute path, climbing out through a subfolder, and three
    // names that do not denote a file. Rename is tried with the bad name on either side, as source
    // and as target.
    for (const std::string& name :
         {std::string("../victim.dat"), victim.string(), std::string("a/../../victim.dat"), std::string(""),
          std::string("."), std::string("dir/")}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(storage.PathOf(name), std::invalid_argument);
        EXPECT_THROW(storage.ReadText(name, 1 << 20), std::invalid_argument);
        EXPECT_THROW((void)storage.WriteText(name, "overwritten"), std::invalid_argument);
        EXPECT_THROW(storage.Exists(name), std::invalid_argument);
        EXPECT_THROW(storage.Remove(name), std::invalid_argument);
        EXPECT_THROW((void)storage.Rename("ok.dat", name), std::invalid_argument);
        EXPECT_THROW((void)storage.Rename(name, "stolen.dat"), std::invalid_argument);
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_EQ(storage.ReadText("ok.dat", 1 << 20), "ok");
    EXPECT_FALSE(storage.Exists("stolen.dat"));
}

TEST_F(FileStorageTest, FailedWriteKeepsTheOldContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(storage.WriteText("qm.dat", "old save"));

    // A file-size limit makes the temporary file's write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the limit raises SIGXFSZ, which by default kills the process; when it is ignored,
    // the write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 64 KiB
    // write below passes the 4096 bytes part way through.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = storage.WriteText("qm.dat", std::string(64 * 1024, 'n'));
    // The limit applies to the whole process, so it is restored before any check runs; the outcome
    // is kept in written until then.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(storage.ReadText("qm.dat", 1 << 20), "old save");
    EXPECT_EQ(Listing(dataDir), std::vector<std::string>{"qm.dat"});
}

TEST_F(FileStorageTest, FailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    // A directory where the file should go: the final rename fails after the data was written.
    std::filesystem::create_directories(dataDir / "data.json" / "inner");
    // A regular file cannot be renamed over a directory, so the write fails only at its last step.
    EXPECT_FALSE(storage.WriteText("data.json", "{}"));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "data.json" / "inner"));
    EXPECT_EQ(Listing(dataDir), (std::vector<std::string>{"data.json", "data.json/inner"}));
}

TEST_F(FileStorageTest, ReadersSeeTheOldOrTheNewContentNeverAMix) {
    // The two contents differ in both letter and length, so a mix or a truncated read equals
    // neither.
    const std::string a(256 * 1024, 'a');
    const std::string b(192 * 1024, 'b');
    ASSERT_TRUE(storage.WriteText("data.json", a));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done) {
            const std::optional<std::string> seen = storage.ReadText("data.json", 1 << 20);
            // A missing file counts as torn too: replacing the content must not leave a moment
            // without a file.
            if (!seen || (*seen != a && *seen != b)) ++torn;
            ++reads;
        }
    });
    bool allWritten = true;
    // The &= still performs every write after a failure, where a short-circuiting && would stop
    // writing.
    for (int i = 0; i < 60; ++i) allWritten &= storage.WriteText("data.json", i % 2 ? a : b);
    done = true;
    reader.join();
    EXPECT_TRUE(allWritten);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    // Without a single read, the zero in torn would prove nothing.
    EXPECT_GT(reads, 0);
}

TEST(FileStorage, MakesItsDirectoryOrRefusesLoudly) {
    TempDir temp;
    FileStorage nested(temp.Path() / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    // A trailing slash must not end up doubled in the paths built from the directory.
    FileStorage trailing((temp.Path() / "a" / "b").string() + "/");
    EXPECT_EQ(trailing.PathOf("qm.dat"), (temp.Path() / "a" / "b" / "qm.dat").string());

    std::ofstream(temp.Path() / "file") << "x";
    EXPECT_THROW(FileStorage(temp.Path() / "file"), std::runtime_error);
}

}  // namespace
}  // namespace qm
