// The one whole-file reader: only regular files, never blocking, never past the cap.

#include "data/AtomicFile.h"
#include "data/TextFile.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

using Status = TextFileRead::Status;

TEST(TextFile, ReadsOnlyRegularFilesUpToTheirCap) {
    TempDir dir;
    const auto at = [&](const char* name) { return (dir.Path() / name).string(); };
    std::ofstream(at("ok.json")) << "{\"a\": 1}";
    std::ofstream(at("empty"));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", at("zero"));
    std::filesystem::create_symlink(at("ok.json"), at("link"));
    std::filesystem::create_directory(at("folder"));
    // Sparse: the reader would need 3 GiB, the disk needs nothing.
    std::filesystem::resize_file((std::ofstream(at("huge")), at("huge")), std::uintmax_t{3} << 30);

    struct Case {
        const char* name;
        std::size_t cap;
        Status status;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"ok.json", 64, Status::Ok, "{\"a\": 1}", ""},
        {"link", 64, Status::Ok, "{\"a\": 1}", ""},  // a link to a regular file is that file
        {"empty", 64, Status::Ok, "", ""},
        {"ok.json", 7, Status::TooLarge, "", "holds 8 bytes, more than the 7"},
        {"huge", file_cap::kSave, Status::TooLarge, "", "more than the 4194304"},
        {"fifo", 64, Status::NotRegular, "", "not a regular file"},  // would block for ever
        {"zero", 64, Status::NotRegular, "", "not a regular file"},  // would read for ever
        {"folder", 64, Status::NotRegular, "", "not a regular file"},
        {"missing", 64, Status::Missing, "", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "stale";
        const TextFileRead read = ReadTextFile(at(c.name), text, c.cap);
        EXPECT_EQ(read.status, c.status) << read.error;
        EXPECT_EQ(text, c.text);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_EQ(read.error.empty(), c.status == Status::Ok);
    }

    // The save tools read through the same rule: a kept file that is a link to a device fails at once.
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(AtomicFile::Read(at("zero"), bytes, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // An append never blocks on a FIFO nor writes into a device.
    const uint8_t line[] = {'x', '\n'};
    EXPECT_FALSE(AtomicFile::Append(at("fifo"), line, error));
    EXPECT_FALSE(AtomicFile::Append(at("zero"), line, error));
    EXPECT_TRUE(AtomicFile::Append(at("log"), line, error)) << error;
}

TEST(TextFile, TailReadsOnlyTheLastBytes) {
    TempDir dir;
    const std::string path = (dir.Path() / "log").string();
    std::ofstream(path) << "first line\nsecond line\nthird\n";
    std::string tail;
    ASSERT_TRUE(ReadTextFileTail(path, tail, 12));
    EXPECT_EQ(tail, " line\nthird\n");
    ASSERT_TRUE(ReadTextFileTail(path, tail, 1000));
    EXPECT_EQ(tail, "first line\nsecond line\nthird\n");
    std::filesystem::resize_file(path, std::uintmax_t{3} << 30);
    ASSERT_TRUE(ReadTextFileTail(path, tail, 4));
    EXPECT_EQ(tail, std::string(4, '\0'));
}

}  // namespace
}  // namespace qm
