/*
 * Checks the headless platform services, first the system information alone and then the whole
 * bundle. The bundle test builds HeadlessServices over temporary data and asset directories and
 * works only through the Services view, then looks at the disk and at the owner to confirm that
 * the calls arrived. HTTP answers reach their callback only when the mailbox is delivered.
 */
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qm {
namespace {

// Variables are added from weakest to strongest, so each step shows the new one winning: LANG,
// then LC_MESSAGES, then LC_ALL. They belong to the whole process, which is why the test clears
// them before it ends.
TEST(HeadlessSystemInfo, LanguageFromTheOptionElseTheMessageLocaleOfTheEnvironment) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(HeadlessSystemInfo().Language(), SystemLanguage::German);
    ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    EXPECT_EQ(HeadlessSystemInfo().Language(), SystemLanguage::Russian);
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(HeadlessSystemInfo().Language(), SystemLanguage::ChineseTraditional);
    // LC_ALL still says zh_TW here, so French proves that the option beats the environment.
    EXPECT_EQ(HeadlessSystemInfo({.locale = "fr_FR"}).Language(), SystemLanguage::French);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(HeadlessSystemInfo().Language(), SystemLanguage::Unknown);
    EXPECT_EQ(HeadlessSystemInfo().AppVersion(), QM_VERSION);
}

TEST(HeadlessServices, OfflineBundleWiresEveryServiceTogether) {
    TempDir temp;
    std::filesystem::create_directories(temp.Path() / "assets");
    std::ofstream(temp.Path() / "assets" / "ads-android.json") << "[]";
    HeadlessServices owned(
        {.dataDirectory = (temp.Path() / "data").string(),
         .assetsRoot = (temp.Path() / "assets").string(),
         .system = {.locale = "pt_BR", .platform = DevicePlatform::Android, .appVersion = "9.9"}});
    Services services = owned.View();
    ASSERT_NE(owned.scriptedHttp, nullptr);

    HttpResult got;
    int calls = 0;
    services.http.Get("http://127.0.0.1:1/settings.php", [&](const HttpResult& result) {
        got = result;
        ++calls;
    });
    // The callback must not run inside Get; it waits for DeliverCompleted, which then runs it
    // once.
    EXPECT_EQ(calls, 0);
    services.mailbox.DeliverCompleted();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got.networkError);

    ASSERT_TRUE(services.storage.WriteText("data.json", "{}"));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "data.json"));
    // The resource is asked for by its name without the .json extension.
    EXPECT_EQ(services.resources.ReadText("ads-android"), "[]");
    EXPECT_EQ(services.system.Language(), SystemLanguage::Portuguese);
    EXPECT_EQ(services.system.Platform(), DevicePlatform::Android);
    EXPECT_EQ(services.system.AppVersion(), "9.9");

    services.screen.SetTargetFrameRate(60);
    EXPECT_EQ(services.screen.EffectiveFrameRate(), 60);
    services.screen.SetTargetFrameRate(Screen::kPlatformDefault);
    // The target keeps the special default value as it was set, while the effective rate resolves
    // it to a real number.
    EXPECT_EQ(services.screen.TargetFrameRate(), Screen::kPlatformDefault);
    EXPECT_EQ(services.screen.EffectiveFrameRate(), HeadlessScreen::kDefaultRate);
    services.urls.Open("market://details?id=and.qm");
    // The address opened through the view shows up in the owner, so both reach the same object.
    EXPECT_EQ(owned.urls.Opened(), std::vector<std::string>{"market://details?id=and.qm"});
}

}  // namespace
}  // namespace qm
