// Where the backend URL and the store identifier come from, and the safe form of query values.

#include "state/Config.h"
#include "state/PercentEncode.h"
#include "platform/TempDir.h"
#include "platform/headless/FileStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qm {
namespace {

TEST(Config, TheCommandLineWinsThenTheEnvironmentThenTheSettingsFile) {
    const std::string file = R"({"backend_url": "https://file.example/api", "android_market_id": "file.id"})";
    struct Case {
        const char* name;
        // Fields a row leaves out keep the defaults of Config::Sources, so that source counts as
        // having given nothing.
        Config::Sources sources;
        const char* backend;
        const char* marketId;
    };
    // The two settings fall through the sources separately, so one row can take its URL from the
    // command line and its id from the file. A value of the wrong kind drops only itself: the
    // number 5 leaves the URL empty while "ok.id" still counts.
    const Case cases[] = {
        {"nothing: offline, default store id", {}, "", "org.qm.game"},
        {"file only", {.settingsFile = file}, "https://file.example/api/", "file.id"},
        {"environment over file",
         {.environmentBackend = "http://env.example/", .environmentMarketId = "env.id", .settingsFile = file},
         "http://env.example/",
         "env.id"},
        {"command line over all",
         {.commandLineBackend = "http://cli.example",
          .commandLineMarketId = "cli.id",
          .environmentBackend = "http://env.example/",
          .environmentMarketId = "env.id",
          .settingsFile = file},
         "http://cli.example/",
         "cli.id"},
        {"each setting on its own",
         {.commandLineBackend = "http://cli.example/", .settingsFile = file},
         "http://cli.example/",
         "file.id"},
        {"a broken file is ignored", {.settingsFile = "{not json"}, "", "org.qm.game"},
        {"a wrong kind is ignored",
         {.settingsFile = R"({"backend_url": 5, "android_market_id": "ok.id"})"},
         "",
         "ok.id"},
    };
    for (const Case& c : cases) {
        const Config config = Config::Resolve(c.sources);
        EXPECT_EQ(config.backend_url, c.backend) << c.name;
        EXPECT_EQ(config.android_market_id, c.marketId) << c.name;
        // Being offline follows from the resolved URL alone; a market id without a URL, as in the
        // wrong-kind row, is still offline.
        EXPECT_EQ(config.Offline(), std::string(c.backend).empty()) << c.name;
    }
}

TEST(Config, GatherReadsTheEnvironmentAndTheFileInTheDataDirectory) {
    TempDir dir;
    FileStorage storage(dir.Path());
    ASSERT_TRUE(storage.WriteText("backend.json", R"({"backend_url": "http://file.example/"})"));
    ::unsetenv(Config::kBackendVariable);
    ::setenv(Config::kMarketIdVariable, "env.id", 1);
    // The backend variable was unset first, since one inherited from the shell would win over the
    // file.
    Config config = Config::Resolve(Config::Gather("", "", storage));
    // These checks do not end the test on failure, so the variables, which are process-wide, are
    // still unset for later tests.
    EXPECT_EQ(config.backend_url, "http://file.example/");
    EXPECT_EQ(config.android_market_id, "env.id");
    ::setenv(Config::kBackendVariable, "http://env.example", 1);
    // The file still has its URL, so this shows the environment winning over it.
    config = Config::Resolve(Config::Gather("", "", storage));
    EXPECT_EQ(config.backend_url, "http://env.example/");
    ::unsetenv(Config::kBackendVariable);
    ::unsetenv(Config::kMarketIdVariable);
}

TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    // Encoding goes byte by byte with uppercase hex digits: the two-byte UTF-8 character C3 A9
    // gives two escapes. The percent sign is itself encoded, so "100%" becomes "100%25" and
    // decodes unambiguously.
    const std::pair<const char*, const char*> cases[] = {
        {"3F2504E0-4F89-41D3-9A0C-0305E82C3301", "3F2504E0-4F89-41D3-9A0C-0305E82C3301"},
        {"0.1.0", "0.1.0"},
        {"and.qm", "and.qm"},
        {"a_b~c", "a_b~c"},
        {"", ""},
        {"a b", "a%20b"},
        {"x&type=quit", "x%26type%3Dquit"},
        {"100%", "100%25"},
        {"/?#+", "%2F%3F%23%2B"},
        {"\xC3\xA9", "%C3%A9"},
        {"\n\x7F", "%0A%7F"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PercentEncode(in), out) << in;
}

}  // namespace
}  // namespace qm
