#pragma once

#include "platform/headless/FileResources.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/LocalPurchaseService.h"
#include "platform/headless/LocalWallClock.h"
#include "platform/headless/PathFileTransfer.h"
#include "platform/headless/HeadlessScreen.h"
#include "platform/headless/HeadlessSystemInfo.h"
#include "platform/headless/LocalRewardedVideo.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "platform/headless/ScriptedHttpClient.h"

#include "engine/MainThreadMailbox.h"
#include "engine/Services.h"

#include <chrono>
#include <memory>
#include <string>

namespace qm {

/// Owns one of each headless service. Members are destroyed in reverse order, so the HTTP client
/// is cancelled and joined before the mailbox it posts into goes away.
class HeadlessServices {
public:
    struct Options {
        std::string dataDirectory;
        /// Empty: FileResources::DefaultRoot().
        std::string assetsRoot;
        HeadlessSystemInfo::Options system;
        /// True: real requests through libcurl. False: a ScriptedHttpClient, offline unless answers are
        /// added.
        bool network = false;
        /// How the local rewarded-video network answers (qm --ads, $QM_ADS).
        LocalRewardedVideo::Mode ads = LocalRewardedVideo::Mode::NoFill;
        /// Seed of the video network's own random source.
        uint64_t adSeed = 0;
    };

    /// `store` says how the local store behaves; its prices follow the system language.
    explicit HeadlessServices(Options options, LocalPurchaseService::Options store = {});
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    Services View();

    /// Blocks until every request in flight has its answer waiting in the mailbox (true), or until
    /// `limit` passes (false). The offline client answers at once. Lets a headless run fix the frame
    /// on which an answer lands, whatever the network's latency.
    bool WaitForNetwork(std::chrono::milliseconds limit);

    MainThreadMailbox mailbox;
    std::unique_ptr<HttpClient> http;
    /// The offline client when network is off, else null.
    ScriptedHttpClient* scriptedHttp = nullptr;
    FileStorage storage;
    FileResources resources;
    HeadlessSystemInfo system;
    HeadlessScreen screen;
    RecordingUrlOpener urls;
    /// The machine's clock until StartAt sets it (qm --clock).
    LocalWallClock clock;
    /// Last: it reads the system language and writes into the storage.
    LocalPurchaseService purchases;
    /// After the mailbox: its answers wait there until the video network has gone.
    LocalRewardedVideo ads;
    /// Save files to and from the paths a driver script names.
    PathFileTransfer transfer{mailbox};
};

}  // namespace qm
