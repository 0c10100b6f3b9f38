#pragma once

#include "engine/FileTransfer.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"
#include "engine/PurchaseService.h"
#include "engine/Resources.h"
#include "engine/RewardedVideoService.h"
#include "engine/Screen.h"
#include "engine/Storage.h"
#include "engine/SystemInfo.h"
#include "engine/UrlOpener.h"
#include "engine/WallClock.h"

namespace qm {

/// The platform services, handed explicitly to whoever needs them; the front end owns the objects
/// and must keep them alive while this bundle is in use. The frame loop calls
/// mailbox.DeliverCompleted() at the start of every frame, which is where HTTP callbacks run.
struct Services {
    MainThreadMailbox& mailbox;
    HttpClient& http;
    Storage& storage;
    Resources& resources;
    SystemInfo& system;
    Screen& screen;
    UrlOpener& urls;
    /// The local date and time.
    WallClock& clock;
    /// The in-app store; null where a front end offers none (the game then shows the store waiting).
    PurchaseService* purchases = nullptr;
    /// The rewarded-video SDK; null where the front end offers none (tests of other parts).
    RewardedVideoService* ads = nullptr;
    /// Save files out to the player's folders and in from them; null where the front end offers none.
    FileTransfer* transfer = nullptr;
};

}  // namespace qm
