// Going to the background and quitting: the battle is saved first, then "quit" is reported.

#include "app/AppHarness.h"
#include "data/SaveCodec.h"
#include "data/SaveStore.h"
#include "data/StandaloneSaveHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qm::test {
namespace {
using namespace std::chrono_literals;

// Runs the app through AppHarness, calls Quit or Pause, and compares what was saved with what was
// reported. The evidence is the FakeController::saves counter, the bytes of qm.dat on disk, and
// the requests seen by the HTTP client or the backend stub. The counter is static and compared
// with absolute numbers, so it has to stand at zero when a test begins.
std::string FileBytes(const std::filesystem::path& path) {
    // A file that can't be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SaveData ReadSave(const std::filesystem::path& path) {
    const std::string bytes = FileBytes(path);
    return SaveCodec::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEST(Quit, SavesTheBattleThenReportsQuit) {
    BackendStub backend;
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    ASSERT_TRUE(h.RunUntilReady());
    // The callback copies the save counter at the moment the quit request goes out. A result of 1
    // proves that the save came first, 0 would mean the report did, and -1 that no report was
    // sent.
    int savesWhenReported = -1;
    h.http().onGet = [&](const std::string& url) {
        if (url.ends_with("&type=quit")) savesWhenReported = FakeController::saves;
    };
    h.app().Quit();
    EXPECT_EQ(FakeController::saves, 1);
    EXPECT_EQ(savesWhenReported, 1);
    ASSERT_TRUE(backend.WaitFor("/stats.php", 1));
    const auto stats = backend.Targets("/stats.php");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_TRUE(stats[0].ends_with("&level=0&rated=False&max_ammo=0&type=quit")) << stats[0];
    // What the controller saved is in the file.
    const SaveData saved = ReadSave(h.dataDir() / "qm.dat");
    EXPECT_EQ(saved.levelData->size(), 1u);
    EXPECT_EQ(saved.user_id, h.dm().data.user_id);
}

TEST(Quit, OnTheLoadingScreenTheStateIsStillSavedAndReported) {
    BackendStub backend;
    backend.Stall();  // start-up stays on the loading screen
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    h.app().Frame(1.0 / 60.0);  // Load and the settings request; no waiting for the stalled answer
    ASSERT_EQ(h.world().sceneName(), "LoadingScreen");
    h.app().Quit(300ms);  // the stalled settings request keeps the client busy
    // No controller has saved a battle at this point, yet the file below still receives the
    // manager's own data.
    EXPECT_EQ(FakeController::saves, 0);
    const SaveData saved = ReadSave(h.dataDir() / "qm.dat");
    EXPECT_EQ(saved.appStarts, 1);
    EXPECT_EQ(saved.user_id, h.dm().data.user_id);
    EXPECT_EQ(h.http().CountContaining("&type=quit"), 1u);
}

TEST(Quit, BeforeTheSavedStateIsLoadedNothingIsWrittenOrSent) {
    TempDir dir;
    SaveData data;
    data.user_id = "KEEP-ME";
    data.money = 1234;
    data.appStarts = 9;
    StandaloneSaveHost host;
    ASSERT_TRUE(SaveStore(data, dir.Path() / "qm.dat", host).Save());
    // Comparing raw bytes also catches a rewrite that changes a single field, such as a raised
    // start count.
    const std::string before = FileBytes(dir.Path() / "qm.dat");
    AppHarness h({.backend = "http://backend.test/"}, dir.Path());
    h.app().Quit();  // no frame yet: the manager has not started
    EXPECT_EQ(FileBytes(dir.Path() / "qm.dat"), before);
    EXPECT_TRUE(h.http().urls.empty());
}

TEST(Quit, GoingToTheBackgroundSavesAndReportsComingBackDoesNothing) {
    AppHarness h({.backend = "http://backend.test/"});
    ASSERT_TRUE(h.RunUntilReady());
    h.app().Pause(true);
    EXPECT_EQ(FakeController::saves, 1);
    EXPECT_EQ(h.http().CountContaining("&type=quit"), 1u);
    h.app().Pause(false);
    EXPECT_EQ(FakeController::saves, 1);
    EXPECT_EQ(h.http().CountContaining("&type=quit"), 1u);
}

TEST(Quit, WaitsForTheReportOnlyAsLongAsAllowed) {
    SilentHttp silent;
    AppHarness h({.backend = "http://backend.test/", .http = &silent});
    // The manager has to start before Quit, because without a frame Quit sends nothing and there
    // would be no answer to wait for.
    h.Frames(2);
    const auto started = std::chrono::steady_clock::now();
    h.app().Quit(150ms);
    const auto waited = std::chrono::steady_clock::now() - started;
    // The lower bound shows that Quit really waited for the silent client. The upper one is
    // generous, so that a slow machine doesn't fail the test.
    EXPECT_GE(waited, 150ms);
    EXPECT_LT(waited, 2s);
    // The text "&type=quit" is ten characters long, so this compares the end of the last URL.
    EXPECT_EQ(silent.urls.back().substr(silent.urls.back().size() - 10), "&type=quit");
}

}  // namespace
}  // namespace qm::test
