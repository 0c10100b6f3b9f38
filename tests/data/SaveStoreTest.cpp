/*
 * Runs the save store against real files in a temporary directory: first and later starts, damaged
 * or forbidden files, leftovers, failed writes and resets. A test usually puts bytes in place,
 * builds a store over the fixture's state and host, and calls Load, Save or Reset. It then
 * compares three things: the state in memory, the file decoded again, and what the host recorded,
 * such as errors and scene loads. Memory and file may rightly differ, since a start is counted in
 * memory and reaches the disk only with a later save.
 */
#include "data/SaveCodec.h"
#include "data/SaveStore.h"
#include "data/SaveTestStates.h"
#include "data/StandaloneSaveHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace qm {
namespace {

namespace fs = std::filesystem;

// State and host belong to the fixture and not to a store, so they outlive each store a test makes
// and can be inspected afterwards.
class SaveStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Naming the directory after the running test keeps tests from seeing each other's files.
        dir_ = SaveTestStates::TempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
        file_ = dir_ / "qm.dat";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the whole content, so a test can put damaged bytes where an earlier load left a
    // good file.
    void WriteFile(const std::vector<uint8_t>& bytes) {
        std::ofstream(file_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Store(const SaveData& d) { WriteFile(SaveCodec::Encode(d)); }
    SaveData Stored() { return SaveCodec::Decode(SaveTestStates::ReadFile(file_)); }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare the list directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_, file_;
    SaveData data_;
    StandaloneSaveHost host_;
    SaveStore store_{data_, "unset", host_};
    // A new store over the same state and path acts like another start of the game.
    SaveStore Make() { return SaveStore(data_, file_, host_); }
};

/// Runs `body` as an unprivileged user when the tests run as root, who may read any file whatever
/// its mode; its result (0 when all its checks held) comes back as the child's exit code. The
/// directories it uses must let others in.
int AsUnprivileged(const std::function<int()>& body) {
    // An ordinary user is already bound by file modes, so the body runs in this process.
    if (::geteuid() != 0) return body();
    // The child works on a copy of memory: its changes to the state or host, and any expectation
    // failing in it, never reach the parent. The body must therefore judge everything itself and
    // return a number.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group must change first, because after giving up root the process may no longer
        // change it. Exit code 99 means that dropping the rights failed.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 98 marks a child that ended without exiting, for example by a signal. Bodies should keep
    // their own codes below 98 so that the meanings stay apart.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// Accepts upper-case version 4 UUIDs only: the third group starts with 4, the fourth with 8, 9, A
// or B. A null id does not match.
bool IsUserId(const NullableString& id) {
    static const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    return id && std::regex_match(*id, form);
}

TEST_F(SaveStoreTest, FirstStartWithoutConfigurationWaitsForTheSettings) {
    host_.systemLanguage = "German";
    Make().Load();
    EXPECT_EQ(data_.money, 0);
    EXPECT_EQ(data_.gems, 20);
    // Set only because the host has no settings yet; the next test, which has them, expects it
    // clear.
    EXPECT_TRUE(host_.overwriteStart);
    EXPECT_EQ(data_.appStarts, 1);
    EXPECT_TRUE(IsUserId(data_.user_id));
    EXPECT_EQ(data_.language, "de-DE");
    EXPECT_EQ(host_.locale, "de-DE");
    EXPECT_TRUE(Files().empty());  // nothing is written before the first Save
    // A missing file is an ordinary first start, not a reset, so the scene is not loaded again.
    EXPECT_EQ(host_.gameSceneLoads, 0);
}

TEST_F(SaveStoreTest, FirstStartWithSettingsTakesTheStartingAmounts) {
    host_.hasSettings = true;
    host_.startMoney = 500;
    host_.startGems = 35;
    Make().Load();
    EXPECT_EQ(data_.money, 500);
    EXPECT_EQ(data_.gems, 35);
    EXPECT_FALSE(host_.overwriteStart);
}

TEST_F(SaveStoreTest, LaterStartsKeepTheStateAndCountTheStart) {
    SaveData stored;
    stored.user_id.emplace("KEEP-ME");
    stored.appStarts = 6;
    stored.money = 123;
    stored.language = "ru-RU";
    stored.performance = 60;
    stored.allowMusic = false;
    Store(stored);
    host_.hasSettings = true;
    // Differs from the stored 123 to show that starting amounts do not overwrite an existing save.
    host_.startMoney = 500;
    Make().Load();
    EXPECT_EQ(data_.user_id, "KEEP-ME");
    EXPECT_EQ(data_.appStarts, 7);
    EXPECT_EQ(data_.money, 123);
    EXPECT_FALSE(data_.allowMusic);
    EXPECT_EQ(host_.locale, "ru-RU");
    EXPECT_EQ(host_.frameRate, 60);
    EXPECT_EQ(Stored().appStarts, 6);  // counted in memory; written with the next Save
}

TEST_F(SaveStoreTest, AnEmptyIdentityIsReplaced) {
    SaveData stored;
    // Makes the id present but empty, which is a different case from null and must be replaced as
    // well.
    stored.user_id.emplace();
    stored.appStarts = 2;
    stored.language = "";
    Store(stored);
    Make().Load();
    EXPECT_TRUE(IsUserId(data_.user_id));
    EXPECT_EQ(data_.language, "en-US");
}

TEST_F(SaveStoreTest, MissingListsComeBackEmpty) {
    WriteFile(SaveTestStates::Fixture("nulls"));  // null buildData, inApps, wallBarricades
    Make().Load();
    for (bool present :
         {data_.levelData.has_value(), data_.buildData.has_value(), data_.upgradeData.has_value(),
          data_.powerupUnlocked.has_value(), data_.doneTutorials.has_value(), data_.inApps.has_value(),
          data_.dailyClaimed.has_value(), data_.questData.has_value(), data_.wallExtends.has_value(),
          data_.wallBarricades.has_value()})
        EXPECT_TRUE(present);
    // The fixture holds null here, so the list was created by the load.
    EXPECT_TRUE(data_.inApps->empty());
    EXPECT_FALSE(data_.levelData->at(1).buildings);  // only the root's lists are repaired
}

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAndTheStateReset) {
    // The last of these 18 bytes is 0x63, decimal 99, at offset 17 counted from zero; the error
    // expected below names both numbers.
    const std::vector<uint8_t> garbage = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                          1, 0, 0, 0, 0, 0,    0,    0,    0x63};
    WriteFile(garbage);
    SaveStore store = Make();
    store.Load();
    // The old bytes lie beside the new file, untouched.
    ASSERT_FALSE(store.KeptUnreadable().empty());
    EXPECT_EQ(store.KeptUnreadable().parent_path(), dir_);
    EXPECT_TRUE(store.KeptUnreadable().filename().string().starts_with("qm.dat.unreadable-"));
    EXPECT_EQ(SaveTestStates::ReadFile(store.KeptUnreadable()), garbage);
    // A fresh state was saved at once and the game scene loaded; the repair ran twice.
    const SaveData fresh = Stored();
    // The reset wrote its file before the start was counted, hence 0 on disk and 1 in memory.
    EXPECT_EQ(fresh.appStarts, 0);
    // The new identity is already in the file, so the next start will keep it.
    EXPECT_EQ(fresh.user_id, data_.user_id);
    EXPECT_EQ(data_.appStarts, 1);
    EXPECT_EQ(host_.gameSceneLoads, 1);
    // The developer learns where and why.
    ASSERT_FALSE(host_.errors.empty());
    EXPECT_NE(host_.errors[0].find("byte 17: unknown record type 99"), std::string::npos) << host_.errors[0];
}

TEST_F(SaveStoreTest, AKeptCopyNeverTakesANameInUse) {
    // The first name of this second is taken, by a file and by a dangling link: the third try wins.
    const fs::path first = SaveStore::AsideName(file_, "replaced");
    EXPECT_EQ(first.parent_path(), dir_);
    EXPECT_TRUE(first.filename().string().starts_with("qm.dat.replaced-")) << first;
    std::ofstream(first) << "kept before";
    // Following this link finds nothing, so a plain existence test would call the name free; the
    // link itself has to be noticed.
    fs::create_symlink(dir_ / "nowhere", first.string() + "-2");
    const fs::path third = SaveStore::AsideName(file_, "replaced");
    // A second boundary may fall between the calls: then the name is a fresh one of the next second.
    if (third.string().starts_with(first.string())) {
        EXPECT_EQ(third.string(), first.string() + "-3");
    }
    EXPECT_FALSE(fs::exists(third));
    // Needed beside the check above, which is also false for a dangling link.
    EXPECT_FALSE(fs::is_symlink(third));
}

TEST_F(SaveStoreTest, TemporaryFilesOfInterruptedWritesAreRemovedAtStart) {
    data_.user_id = "kept";
    data_.appStarts = 4;
    // A valid save must exist first, or the load would start afresh and the count could not go
    // from 4 to 5.
    ASSERT_TRUE(Make().Save());
    // What killed writes leave: of the save, the store's files, the cached configuration and the
    // write probe, by today's rule and by the names earlier versions used.
    const std::vector<std::string> leftovers = {
        ".qm.dat.tmp-a1B2c3",        ".store-pending.json.tmp-Zz09Yy", ".store-credits.json.tmp-000000",
        ".data.json.tmp-QwErTy",     ".write-probe.tmp-abcdef",        "qm.dat.tmp-ZZZZZZ",
        "other.dat.tmp-a1B2c3",      ".store-pending.json.tmp.a1B2c3", ".store-credits.json.tmp.XyZ123",
        ".data.json.tmp.000000",     ".write-probe-Q1w2E3",
    };
    // Files of the game's that only look alike, and things that are no files of ours.
    const std::vector<std::string> kept = {"qm.dat.unreadable-1", "store-pending.json", "data.json",
                                           "notes.tmp-abc",       ".tmp-abcdef",        "qm.dat.tmp-abc!ef",
                                           ".write-probe-abc"};
    for (const std::string& name : leftovers) std::ofstream(dir_ / name) << "half";
    // The content is "real " plus the name, so its length is 5 plus the name's length; the size
    // check below uses this to show that the file was not emptied or rewritten.
    for (const std::string& name : kept) std::ofstream(dir_ / name) << "real " << name;
    // This folder and the link below have names that match the pattern, but only regular files may
    // be removed.
    fs::create_directory(dir_ / "qm.dat.tmp-folder");
    fs::create_symlink(dir_ / "data.json", dir_ / ".link.json.tmp-a1B2c3");
    Make().Load();
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"qm.dat", "qm.dat.tmp-folder", ".link.json.tmp-a1B2c3"});
    std::sort(expected.begin(), expected.end());
    // Comparing the full listing catches both a leftover that stayed and a file wrongly deleted.
    EXPECT_EQ(Files(), expected);
    for (const std::string& name : kept) EXPECT_EQ(SaveTestStates::ReadFile(dir_ / name).size(), 5 + name.size()) << name;
    EXPECT_EQ(data_.user_id, "kept");
    EXPECT_EQ(data_.appStarts, 5);
    ASSERT_FALSE(host_.errors.empty());
    EXPECT_NE(host_.errors[0].find("removed 11 temporary file(s)"), std::string::npos) << host_.errors[0];
}

TEST_F(SaveStoreTest, AnyFailureToReadSetsTheFileAsideWithoutReadingAHugeOne) {
    // In the size cases the comma expression first creates an empty file, then hands its path to
    // the resize. The limit is 4194304 bytes, so the second case has 4194305, the smallest size
    // that must be refused.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    } cases[] = {
        // Sparse: 2 GiB on paper, nothing on the disk; reading it would take the memory.
        {"2 GiB", [](const fs::path& f) { fs::resize_file((std::ofstream(f), f), std::uintmax_t{2} << 30); },
         "more than the 4194304"},
        {"one byte over the limit", [](const fs::path& f) { fs::resize_file((std::ofstream(f), f), SaveStore::kMaxFileBytes + 1); },
         "more than the 4194304"},
        {"a folder where the file belongs", [](const fs::path& f) { fs::create_directory(f); }, "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a fresh save and a kept copy behind, which would blur this one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The host is shared by all cases, and only the first error is examined below.
        host_.errors.clear();
        c.make(file_);
        SaveStore store = Make();
        store.Load();
        ASSERT_FALSE(store.KeptUnreadable().empty());
        EXPECT_TRUE(fs::exists(store.KeptUnreadable()));
        // With the bad file moved away its name is free, so saving may go on.
        EXPECT_FALSE(store.SavingBlocked());
        EXPECT_EQ(Stored().appStarts, 0);  // a fresh file took its place
        // The state is shared too, so a 1 in every case shows a true reset and not a count running
        // on to 2 and 3.
        EXPECT_EQ(data_.appStarts, 1);
        ASSERT_FALSE(host_.errors.empty());
        EXPECT_NE(host_.errors[0].find(c.why), std::string::npos) << host_.errors[0];
    }
}

TEST_F(SaveStoreTest, AFileThatMayNotBeReadIsNeitherSetAsideNorReplaced) {
    SaveData saved;
    saved.money = 5000;
    Store(saved);
    const std::vector<uint8_t> before = SaveTestStates::ReadFile(file_);
    fs::permissions(file_, fs::perms::none);
    // The open directory would allow a rename or replacement, so the file survives only if the
    // store itself holds back.
    fs::permissions(dir_, fs::perms::all);
    // Each failed check sets its own bit, so the exit code tells which ones failed: 10, for
    // instance, means 2 and 8.
    const int failed = AsUnprivileged([&] {
        SaveStore store = Make();
        store.Load();
        int bad = 0;
        if (!store.ReadNotPermitted()) bad |= 1;
        if (!store.SavingBlocked() || !store.KeptUnreadable().empty()) bad |= 2;
        if (data_.money != 0 || data_.appStarts != 1) bad |= 4;  // played from a fresh state in memory
        data_.money = 1;
        // The second call runs only if the first was refused, and shows that the block lasts.
        if (store.Save() || store.Save()) bad |= 8;
        if (host_.gameSceneLoads != 0) bad |= 16;  // no reset
        return bad;
    });
    EXPECT_EQ(failed, 0);
    // Reading must be allowed again before the bytes can be compared, as the tests may run without
    // root.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SaveTestStates::ReadFile(file_), before);
    EXPECT_EQ(Files(), std::vector<std::string>{"qm.dat"});
}

TEST_F(SaveStoreTest, ADataDirectoryThatCannotBeWrittenIsFoundAtLoad) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "read-only");
        // The rights cover both owner and others, because the body runs as the owner in a normal
        // run but as a stranger when started by root.
        fs::permissions(dir_, writable ? fs::perms::all : fs::perms::owner_read | fs::perms::owner_exec |
                                                              fs::perms::others_read | fs::perms::others_exec);
        const int failed = AsUnprivileged([&] {
            SaveStore store = Make();
            store.Load();
            // Equal values mean a wrong answer: a writable directory must report false and a
            // read-only one true.
            return store.DirectoryUnwritable() == writable ? 1 : 0;
        });
        EXPECT_EQ(failed, 0);
        // Without write permission TearDown could not delete the directory's content.
        fs::permissions(dir_, fs::perms::all);
    }
}

TEST_F(SaveStoreTest, RepeatedUnreadableFilesAreAllKept) {
    for (int i = 0; i < 3; ++i) {
        // The bytes 0xA0, 0xA1 and 0xA2 each replace the fresh save of the round before. All
        // rounds may fall within one second, so the kept names must still differ.
        WriteFile({static_cast<uint8_t>(0xA0 + i)});
        Make().Load();
    }
    EXPECT_EQ(Files().size(), 4u);  // qm.dat and three kept files
}

TEST_F(SaveStoreTest, SaveReplacesTheFileAndLeavesNothingElse) {
    // Save runs without a Load before it, so whatever the old file holds must not matter.
    WriteFile({1, 2, 3});
    data_.money = 77;
    EXPECT_TRUE(Make().Save());
    EXPECT_EQ(Stored().money, 77);
    EXPECT_EQ(Files(), std::vector<std::string>{"qm.dat"});
}

TEST_F(SaveStoreTest, ASaveThatCannotBeWrittenIsReportedAndChangesNothing) {
    WriteFile({1, 2, 3});
    fs::create_directory(dir_ / "blocked");
    // The parent directory does not exist, and the listing at the end shows that saving does not
    // create it.
    SaveStore intoMissingDir(data_, dir_ / "missing" / "qm.dat", host_);
    EXPECT_FALSE(intoMissingDir.Save());
    SaveStore overDirectory(data_, dir_ / "blocked", host_);  // a directory cannot be replaced by a file
    EXPECT_FALSE(overDirectory.Save());
    // One error for each failed save, with no repeats.
    EXPECT_EQ(host_.errors.size(), 2u);
    EXPECT_EQ(SaveTestStates::ReadFile(file_), (std::vector<uint8_t>{1, 2, 3}));
    // Also shows that the failed attempts left no temporary file.
    EXPECT_EQ(Files(), (std::vector<std::string>{"blocked", "qm.dat"}));
}

TEST_F(SaveStoreTest, ResetSavesADefaultStateAndLoadsTheScene) {
    data_.money = 999;
    data_.appStarts = 5;
    data_.user_id = "OLD";
    Make().Reset();
    EXPECT_EQ(data_.money, 0);
    // A reset gives a new identity and does not carry the old one over.
    EXPECT_NE(data_.user_id, "OLD");
    EXPECT_EQ(Stored().user_id, data_.user_id);
    EXPECT_EQ(host_.gameSceneLoads, 1);
}

TEST(SaveStoreLanguage, FromTheSystemLanguage) {
    // Names and codes are both accepted, and region or encoding does not change the result:
    // "zh_HK.UTF-8" still gives zh-CN. "Frenchish" shows that a name must match whole, not just at
    // its start; what is not supported falls back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"ChineseTraditional", "zh-CN"},
        {"ChineseSimplified", "zh-CN"},
        {"Chinese", "zh-CN"},
        {"zh-TW", "zh-CN"},
        {"zh_HK.UTF-8", "zh-CN"},
        {"French", "fr-FR"},
        {"fr-CA", "fr-FR"},
        {"German", "de-DE"},
        {"de_AT", "de-DE"},
        {"Portuguese", "pt-PT"},
        {"pt-BR", "pt-PT"},
        {"russian", "ru-RU"},
        {"ru", "ru-RU"},
        {"Spanish", "es-ES"},
        {"es-MX", "es-ES"},
        {"Italian", "en-US"},
        {"it-IT", "en-US"},
        {"English", "en-US"},
        {"", "en-US"},
        {"Frenchish", "en-US"},
    };
    for (const auto& [system, locale] : cases) EXPECT_EQ(SaveStore::LanguageFor(system), locale) << system;
}

TEST(SaveStoreIdentity, IsARandomVersion4Uuid) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = SaveStore::NewUserId();
        ASSERT_TRUE(IsUserId(id)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so a smaller size would mean that an id came up twice.
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace qm
