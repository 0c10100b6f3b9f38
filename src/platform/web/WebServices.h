#pragma once
// One of each platform service for the game in a browser: the SDL ones where emscripten's SDL2 does
// the job (languages from the browser, the screen, links), fetch for HTTP, and the data directory in
// IndexedDB (WebFileSystem), synced after every file the game writes.

#include <memory>
#include <string>

#include "engine/MainThreadMailbox.h"
#include "engine/Services.h"
#include "platform/headless/FileResources.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/LocalPurchaseService.h"
#include "platform/headless/LocalRewardedVideo.h"
#include "platform/headless/LocalWallClock.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystemInfo.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/web/SyncedStorage.h"

namespace qm {

class WebServices {
public:
    struct Options {
        std::string dataDirectory;
        std::string assetsRoot;
        /// True: real requests through the browser's fetch; false: offline.
        bool network = false;
        LocalRewardedVideo::Mode ads = LocalRewardedVideo::Mode::Fill;
        uint64_t adSeed = 0;
    };

    explicit WebServices(Options options, LocalPurchaseService::Options store = {});
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    Services View();

    MainThreadMailbox mailbox;
    std::unique_ptr<HttpClient> http;
    FileStorage files;
    /// What the game writes through: `files`, copied to IndexedDB after every change.
    SyncedStorage storage;
    FileResources resources;
    SdlSystemInfo system;
    SdlScreen screen;
    SdlUrlOpener urls;
    LocalWallClock clock;
    LocalPurchaseService purchases;
    LocalRewardedVideo ads;
};

}  // namespace qm
