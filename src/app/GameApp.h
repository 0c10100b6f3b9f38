#pragma once
// The running game: one world, its state dump, and the scene flow. Front ends drive it frame by
// frame and feed it input.

#include "app/CommandLine.h"
#include "engine/Services.h"
#include "engine/StateDump.h"
#include "engine/World.h"

namespace qm {

class GameApp {
public:
    GameApp(AppOptions options, Services services);

    /// Builds the first scene.
    void Boot();
    /// One drawn frame: finished HTTP requests are delivered first, then the world steps.
    void Frame(double realDelta);
    /// Unloads everything; the report lists what outlived the last scene.
    LeakReport Shutdown() { return world_.Shutdown(); }

    World& world() { return world_; }
    StateDump& dump() { return dump_; }
    const AppOptions& options() const { return options_; }
    Services& services() { return services_; }

private:
    AppOptions options_;
    Services services_;
    World world_;
    StateDump dump_;
};

}  // namespace qm
