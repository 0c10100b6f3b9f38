/*
 * Runs the desktop services against their real surroundings: environment variables, SDL hints,
 * temporary files and an SDL software renderer. Variables and hints belong to the whole process,
 * so a test that changes them puts them back before it ends, or later tests would see them.
 * Refusals and failures are checked by an empty or false result, in several places together with
 * the message on stderr or in an error string. File choices are answered through a mailbox, so
 * those tests must deliver it before they look at the result.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SoftwareCanvas.h"
#include "platform/TempDir.h"
#include "platform/sdl/DesktopFileTransfer.h"
#include "platform/sdl/DownloadName.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlDataDirectory.h"
#include "platform/sdl/SdlRenderer2D.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystemInfo.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/headless/HeadlessSystemInfo.h"

namespace qm {
namespace {

/// Sets (or, for null, unsets) environment variables for a scope and puts the old values back.
class ScopedEnvironment {
public:
    // The old value is read and copied before the new one is set, because setenv may invalidate
    // the pointer getenv returned. Each name should be listed once: values are put back in list
    // order, so a repeated name would end on the value set in between.
    explicit ScopedEnvironment(std::vector<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) setenv(name, value, 1); else unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            // A variable that was unset is removed again rather than set to an empty string;
            // programs can tell the two apart.
            if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable did not exist, which differs from an existing but empty
    // value.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SdlUrlOpenerTest, PassesWebAndStoreLinksAndRefusesTheRest) {
    // An empty expected string means the link is refused. An accepted link comes back unchanged,
    // except that a market: link becomes the store's web address. The last row is refused for its
    // length alone.
    struct Case {
        std::string url, expected;
    };
    const Case cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"mailto:support@example.org", "mailto:support@example.org"},
        {"market://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help", ""},                         // would be an option to the opener
        {"https://example.org/a b", ""},        // spaces split arguments
        {"https://example.org/\nrm", ""},       // control characters
        {"", ""},
        {"https://" + std::string(3000, 'a'), ""},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that the row with 3000 letters does not flood a failure message.
        SCOPED_TRACE(c.url.substr(0, 40));
        EXPECT_EQ(SdlUrlOpener::Sanitise(c.url), c.expected);
    }
    SdlUrlOpener opener;
    // Capturing has to begin before the call that prints; GetCapturedStderr ends it and returns
    // the text.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opener.TryOpen("file:///etc/passwd"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    // A refused link is not recorded as opened.
    EXPECT_TRUE(opener.LastOpened().empty());
}

TEST(SdlSystemInfoTest, TheEnvironmentDecidesInPosixOrderBeforeSdl) {
    // No row names Russian in the environment, so a Russian result can only have come from SDL's
    // list.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "ru_RU");
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    } cases[] = {
        {"fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", SystemLanguage::French},
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", SystemLanguage::Spanish},
        {"", "", "de_DE.UTF-8", SystemLanguage::German},
        {"C", nullptr, "de_DE.UTF-8", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::Russian},
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. Empty strings count as unset, so the third row
    // reaches German. "C" does count as an answer: the fourth row stops there with Unknown and
    // reaches neither LANG nor SDL.
    for (const Case& c : cases) {
        ScopedEnvironment env({{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}});
        EXPECT_EQ(SdlSystemInfo().Language(), c.expected) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
        // The headless version has no SDL list to fall back on, so the row with nothing set gives
        // Unknown where the SDL version gives Russian.
        EXPECT_EQ(HeadlessSystemInfo().Language(), c.expected == SystemLanguage::Russian ? SystemLanguage::Unknown : c.expected)
            << "the headless front end follows the same rule";
    }
    // Null clears the hint, which would otherwise stay in force for later tests.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

TEST(SdlSystemInfoTest, ReadsPreferredLocalesInOrder) {
    // SDL's list counts where the environment names no locale.
    ScopedEnvironment none({{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "ru_RU,zh_CN,fr");
    // The order is kept and underscores become hyphens; an entry without a region stays as it is.
    EXPECT_EQ(SdlSystemInfo::PreferredLocales(), (std::vector<std::string>{"ru-RU", "zh-CN", "fr"}));
    EXPECT_EQ(SdlSystemInfo::PrimaryLocale(), "ru-RU");
    EXPECT_EQ(SdlSystemInfo().Language(), SystemLanguage::Russian);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "zh_TW");
    EXPECT_EQ(SdlSystemInfo().Language(), SystemLanguage::ChineseTraditional);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "C");
    EXPECT_EQ(SdlSystemInfo().Language(), SystemLanguage::Unknown) << "the C locale names no language";
    SdlSystemInfo::Options forced;
    // The hint still says "C" here, which alone gives Unknown, so German shows that the forced
    // locale wins over SDL's list.
    forced.locale = "de_DE.UTF-8";
    EXPECT_EQ(SdlSystemInfo(forced).Language(), SystemLanguage::German);
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
    EXPECT_EQ(SdlSystemInfo::PlatformFromName("Linux"), DevicePlatform::Linux);
    EXPECT_EQ(SdlSystemInfo::PlatformFromName("Mac OS X"), DevicePlatform::MacOS);
}

TEST(SdlScreenTest, DefaultRateAppliesUntilATargetIsSet) {
    SdlScreen screen;
    EXPECT_EQ(screen.TargetFrameRate(), SdlScreen::kPlatformDefault);
    // While no target is set, the effective rate is the display's refresh rate, and it must be
    // above zero even in a test run without a window.
    EXPECT_EQ(screen.EffectiveFrameRate(), screen.DisplayRefreshRate());
    EXPECT_GT(screen.EffectiveFrameRate(), 0);
    screen.SetTargetFrameRate(60);
    EXPECT_EQ(screen.EffectiveFrameRate(), 60);
    // Zero is not kept as a rate: it returns the screen to the platform default.
    screen.SetTargetFrameRate(0);
    EXPECT_EQ(screen.TargetFrameRate(), SdlScreen::kPlatformDefault);
    screen.SetKeepAwake(true);  // without video it is remembered, not applied
    EXPECT_TRUE(screen.KeepAwake());
}

TEST(SdlDataDirectoryTest, IsAWritableDirectory) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "qm-prefpath-test";
    // Clears what an interrupted earlier run may have left, since the folder name is fixed.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* oldData = getenv("XDG_DATA_HOME");
    // A copy, because the setenv below may invalidate the pointer from getenv.
    const std::string saved = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    // Asked for while the variable points at the test folder. The variable is put back before the
    // first assertion, so a failing ASSERT, which returns at once, cannot leave it changed.
    const std::string path = SdlDataDirectory::Path();
    if (oldData)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_FALSE(path.empty());
    // The path must not end in a slash: parent_path of "a/b/" is "a/b", not "a", and the parent
    // check below would then fail.
    EXPECT_NE(path.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(std::filesystem::path(path).parent_path(), home);
    std::filesystem::remove_all(home);
}

TEST(ScreenshotTest, WritesThePixelsItDrewAndReadsThemBack) {
    test::SoftwareCanvas canvas(64, 48);
    SdlRenderer2D renderer(canvas.renderer);
    renderer.BeginFrame(Color{0, 0, 1, 1});
    renderer.FillRect({}, RectF{0, 0, 16, 16}, Color{1, 0, 0, 1});
    // Queued drawing has to reach the surface before Save reads the pixels.
    renderer.Flush();
    const std::string path = (std::filesystem::temp_directory_path() / "qm-screenshot-test.png").string();
    ASSERT_TRUE(Screenshot::Save(canvas.renderer, path));
    const auto image = Screenshot::Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 48);
    // Four bytes per pixel in the order red, green, blue, alpha. (2, 2) lies in the red 16 x 16
    // square and (40, 40) in the blue around it, so swapped red and blue channels would fail both
    // checks.
    const uint8_t* corner = image->At(2, 2);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[2], 0);
    const uint8_t* rest = image->At(40, 40);
    EXPECT_EQ(rest[0], 0);
    EXPECT_EQ(rest[2], 255);
    EXPECT_EQ(rest[3], 255);
    std::filesystem::remove(path);

    testing::internal::CaptureStderr();
    // A failed save returns false and names the path on stderr.
    EXPECT_FALSE(Screenshot::Save(canvas.renderer, "/no/such/dir/shot.png"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/no/such/dir/shot.png"), std::string::npos);
}

TEST(DesktopFileTransferTest, ExportsGoToTheDownloadsFolderOrElseTheDataDirectory) {
    TempDir home, xdg, data;
    MainThreadMailbox mailbox;
    // The data directory given here is the last resort, used when neither download folder exists.
    DesktopFileTransfer transfer(mailbox, data.Path().string());
    std::filesystem::create_directory(home.Path() / "Downloads");
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"the XDG folder first", xdg.Path().string(), xdg.Path()},
        {"an XDG folder that is missing is passed over", (xdg.Path() / "gone").string(), home.Path() / "Downloads"},
        {"no XDG folder", std::nullopt, home.Path() / "Downloads"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case and undone at the end of the round, so no case sees the previous
        // one's XDG folder. A case without a value has the variable removed.
        ScopedEnvironment env({{"HOME", home.Path().c_str()}, {"XDG_DOWNLOAD_DIR", c.xdg ? c.xdg->c_str() : nullptr}});
        EXPECT_EQ(transfer.DownloadFolder(), c.expected) << c.name;
    }
    // With HOME's Downloads gone and no XDG folder set, only the data directory is left.
    std::filesystem::remove(home.Path() / "Downloads");
    ScopedEnvironment env({{"HOME", home.Path().c_str()}, {"XDG_DOWNLOAD_DIR", nullptr}});
    EXPECT_EQ(transfer.DownloadFolder(), data.Path());
}

TEST(DesktopFileTransferTest, AnExportNeverReplacesAFile) {
    TempDir folder;
    const std::vector<uint8_t> bytes = {1, 2, 3};
    // Every name of this second and the next is taken but the third try's.
    const std::time_t now = std::time(nullptr);
    // The next second is covered too, because the clock may tick between this loop and WriteNew.
    // Two attempts in each of two seconds make four occupied names, so the third attempt is the
    // first free one.
    for (std::time_t t : {now, now + 1})
        for (int attempt : {1, 2}) std::ofstream(folder.Path() / DownloadName("qm-save", ".dat", t, attempt)) << "old";
    std::string error;
    const std::filesystem::path written = DesktopFileTransfer::WriteNew(folder.Path(), "qm-save", ".dat", bytes, error);
    ASSERT_FALSE(written.empty()) << error;
    EXPECT_TRUE(written.filename().string().ends_with("-3.dat")) << written;
    std::ifstream in(written, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
    // The four files from before must still hold their old text, which shows that no attempt
    // opened one for writing.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path() == written) continue;
        std::ifstream old(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old") << entry.path();
    }
    // A folder that cannot be written says where and why, and leaves nothing.
    EXPECT_TRUE(DesktopFileTransfer::WriteNew(folder.Path() / "missing", "qm-save", ".dat", bytes, error).empty());
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(DesktopFileTransferTest, ADropIsTakenOnlyWhileAFileIsAskedForAndUnderItsCap) {
    TempDir folder;
    const std::filesystem::path file = folder.Path() / "friend.dat";
    // Ten bytes, so a cap of 10 just admits the file and a cap of 9 refuses it.
    std::ofstream(file) << "0123456789";
    MainThreadMailbox mailbox;
    DesktopFileTransfer transfer(mailbox, folder.Path().string());
    std::vector<FileTransfer::Chosen> got;
    transfer.Dropped(file.string());  // nothing asked for yet
    // A drop without a request posts nothing, so there is nothing to deliver.
    EXPECT_EQ(mailbox.DeliverCompleted(), 0u);
    transfer.Choose(10, [&](FileTransfer::Chosen c) { got.push_back(std::move(c)); });
    EXPECT_TRUE(transfer.Choosing());
    // The drop ends the request at once, but the callback runs only inside DeliverCompleted. That
    // is why Choosing is already false while the result list is still empty.
    transfer.Dropped(file.string());
    EXPECT_TRUE(got.empty()) << "the answer waits for the mailbox";
    EXPECT_FALSE(transfer.Choosing());
    mailbox.DeliverCompleted();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].ok);
    EXPECT_EQ(got[0].name, "friend.dat");
    EXPECT_EQ(got[0].bytes.size(), 10u);
    transfer.Choose(9, [&](FileTransfer::Chosen c) { got.push_back(std::move(c)); });
    transfer.Dropped(file.string());
    mailbox.DeliverCompleted();
    ASSERT_EQ(got.size(), 2u);
    // A refusal is an answer too: the callback runs with ok false, no bytes and an error text.
    EXPECT_FALSE(got[1].ok);
    EXPECT_TRUE(got[1].bytes.empty()) << "a file over the cap is refused unread";
    EXPECT_FALSE(got[1].error.empty());
    transfer.Choose(10, [&](FileTransfer::Chosen c) { got.push_back(std::move(c)); });
    // Cancelling drops the request without an answer, so the drop after it is ignored like the
    // first one.
    transfer.StopChoosing();
    transfer.Dropped(file.string());
    EXPECT_EQ(mailbox.DeliverCompleted(), 0u);
}

}  // namespace
}  // namespace qm
