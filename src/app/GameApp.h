#pragma once
// The running game: one world, its state dump, the scene table and the scene flow. Front ends drive
// it frame by frame, feed it input and hand it the platform's background and quit notices.

#include "app/CommandLine.h"
#include "state/Config.h"
#include "state/DataManager.h"
#include "state/SceneTable.h"
#include "services/AnalyticsLog.h"
#include "services/SocialLog.h"

#include "engine/PointerRouter.h"
#include "engine/Services.h"
#include "engine/StateDump.h"
#include "engine/World.h"
#include "data/Localization.h"

#include <chrono>
#include <string>

namespace qm {

class GameApp {
public:
    /// How long quitting waits for the "quit" report before the process may end.
    static constexpr std::chrono::milliseconds kQuitReportWait{2000};

    GameApp(AppOptions options, Services services, Config config = {});
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    /// Use this text as the shipped configuration document (qm --config FILE). Before Boot.
    void SetShippedDocument(std::string text) { context_.shippedDocument = std::move(text); }

    /// Loads the loading scene; start-up runs from the first frame on.
    void Boot();
    /// One drawn frame: finished HTTP requests are delivered first, the clock moves on, then the world
    /// steps.
    void Frame(double realDelta);
    /// Start-up has handed over to the player: the game scene is set up, or the intro is showing.
    bool Ready() const;
    /// Why start-up cannot go on; empty while it can.
    std::string FatalError() const;
    /// The app goes to the background (true) or comes back (false).
    void Pause(bool paused);
    /// Quitting: the battle is saved and "quit" reported; waits up to `reportWait` for the report.
    void Quit(std::chrono::milliseconds reportWait = kQuitReportWait);
    /// Unloads everything; the report lists what outlived the last scene.
    LeakReport Shutdown();

    World& world() { return world_; }
    StateDump& dump() { return dump_; }
    SceneTable& scenes() { return scenes_; }
    const AppOptions& options() const { return options_; }
    const Config& config() const { return context_.config; }
    Services& services() { return services_; }
    AnalyticsLog& analytics() { return analytics_; }
    /// Mouse or scripted pointer input, UI first, then the main camera's colliders.
    PointerRouter& pointer() { return pointer_; }

private:
    AppOptions options_;
    Services services_;
    World world_;
    StateDump dump_;
    AnalyticsLog analytics_;
    SocialLog social_;
    SceneTable scenes_;
    DataManager::Context context_;
    bool shutDown_ = false;
    /// The localisation lookup of the whole run, over the shipped tables.
    Localization localization_;
    PointerRouter pointer_{world_};
};

}  // namespace qm
