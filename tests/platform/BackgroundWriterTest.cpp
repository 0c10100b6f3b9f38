#include "platform/TempDir.h"
#include "platform/headless/BackgroundWriter.h"
#include "platform/headless/FileStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

TEST(BackgroundWriter, WritesOnlyTheLatestSnapshotOfAFileWhileItIsBusy) {
    TempDir temp;
    const fs::path save = temp.Path() / "qm.dat";
    std::vector<std::string> snapshots;
    for (int i = 0; i < 200; ++i) snapshots.push_back(std::to_string(i) + std::string(256 << 10, 's'));
    BackgroundWriter writer;
    for (std::string& s : snapshots) writer.Queue(save, s);
    EXPECT_EQ(writer.Flush(save, 10s), BackgroundWriter::Outcome::Stored);
    EXPECT_EQ(Content(save), snapshots.back());
    EXPECT_GT(writer.Superseded(), 0u) << "every snapshot was written, none dropped";
    EXPECT_LT(writer.Superseded(), 200u);
    const std::vector<std::string> names = ThreadNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "qm-save"), names.end());
}

TEST(BackgroundWriter, WhatIsQueuedWhenItGoesIsWrittenBeforeItsThreadEnds) {
    TempDir temp;
    {
        BackgroundWriter writer;
        writer.Queue(temp.Path() / "qm.dat", "first");
        writer.Queue(temp.Path() / "store-credits.json", "[]");
        writer.Queue(temp.Path() / "qm.dat", "last");
    }
    EXPECT_EQ(Content(temp.Path() / "qm.dat"), "last");
    EXPECT_EQ(Content(temp.Path() / "store-credits.json"), "[]");
}

// The storage's side: WriteLater returns before the disk is touched, Flush waits for it, and says
// when it could not (a failed write, a limit that passed).
TEST(FileStorageLater, FlushWaitsForTheLatestContentAndReportsFailuresAndTimeouts) {
    TempDir temp;
    FileStorage storage(temp.Path());
    EXPECT_TRUE(storage.Flush("qm.dat", 0ms)) << "nothing was given";

    storage.WriteLater("qm.dat", "one");
    storage.WriteLater("qm.dat", "two");
    EXPECT_TRUE(storage.Flush("qm.dat", 5s));
    EXPECT_EQ(storage.ReadText("qm.dat", 1 << 20), "two");

    // A folder where the file should go: the write fails, and only that name's flush says so.
    fs::create_directories(temp.Path() / "data.json" / "inner");
    storage.WriteLater("data.json", "{}");
    EXPECT_FALSE(storage.Flush("data.json", 5s));
    EXPECT_TRUE(storage.Flush("qm.dat", 5s));

    // Eight MiB cannot be on the disk the moment they are handed over.
    storage.WriteLater("qm.dat", std::string(8 << 20, 'b'));
    EXPECT_FALSE(storage.Flush("qm.dat", 0ms));
    EXPECT_TRUE(storage.Flush("qm.dat", 10s));
    EXPECT_EQ(storage.ReadText("qm.dat", 16 << 20)->size(), 8u << 20);

    // A synchronous write of a name waits for that name's queue: the later content wins.
    storage.WriteLater("store-pending.json", "older");
    ASSERT_TRUE(storage.WriteText("store-pending.json", "newer"));
    EXPECT_EQ(storage.ReadText("store-pending.json", 1 << 20), "newer");
}

}  // namespace
}  // namespace qm
