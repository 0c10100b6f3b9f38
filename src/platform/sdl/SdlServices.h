#pragma once
// Owns one of each platform service for the desktop game: the data directory from SDL_GetPrefPath,
// the system language from SDL's preferred locales, the screen (frame-rate target, keeping it awake)
// and links opened with SDL_OpenURL; HTTP, storage and resources are the file-system and libcurl
// ones the headless front end uses too (the web page's: fetch, and a data directory it copies to
// IndexedDB after every change).

#include <functional>
#include <memory>
#include <string>

#include "engine/MainThreadMailbox.h"
#include "engine/Services.h"
#include "platform/headless/FileResources.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/LocalPurchaseService.h"
#include "platform/headless/LocalWallClock.h"
#include "platform/headless/LocalRewardedVideo.h"
#include "platform/headless/ScriptedHttpClient.h"
#include "platform/headless/SyncedStorage.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystemInfo.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/WindowFileTransfer.h"

namespace qm {

class SdlServices {
public:
    struct Options {
        /// Empty: SDL's preference path (the headless default when SDL offers none).
        std::string dataDirectory;
        /// Empty: FileResources::DefaultRoot().
        std::string assetsRoot;
        SdlSystemInfo::Options system;
        /// True: real requests (MakeNetworkClient); false: offline.
        bool network = false;
        /// Runs after every change the game makes to the data directory; may be empty.
        std::function<void()> storageChanged;
        /// How the local rewarded-video network answers (qm --ads, $QM_ADS).
        LocalRewardedVideo::Mode ads = LocalRewardedVideo::Mode::Fill;
        uint64_t adSeed = 0;
    };

    /// `store` says how the local store behaves; its prices follow the system language.
    explicit SdlServices(Options options, LocalPurchaseService::Options store = {});
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    Services View();

    /// Destroyed last: the HTTP client posts into it until it is joined.
    MainThreadMailbox mailbox;
    std::unique_ptr<HttpClient> http;
    FileStorage files;
    /// What the game reads and writes through: `files`, reporting each change.
    SyncedStorage storage;
    FileResources resources;
    SdlSystemInfo system;
    SdlScreen screen;
    SdlUrlOpener urls;
    /// The machine's clock until StartAt sets it (qm --clock).
    LocalWallClock clock;
    /// Last: it reads the system language and writes into the storage.
    LocalPurchaseService purchases;
    LocalRewardedVideo ads;
    /// Save files out to the downloads folder and in by a drop on the window (the page's: a
    /// download and the file chooser).
    std::unique_ptr<WindowFileTransfer> transfer;

private:
    static std::string ChooseDataDirectory(const std::string& requested);
};

}  // namespace qm
