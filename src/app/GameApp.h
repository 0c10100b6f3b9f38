#pragma once
// The running game: one world, its state dump, and the scene flow. Front ends drive it frame by
// frame and feed it input.

#include "app/CommandLine.h"
#include "engine/StateDump.h"
#include "engine/World.h"

namespace qm {

class GameApp {
public:
    explicit GameApp(AppOptions options);

    /// Builds the first scene.
    void Boot();
    void Frame(double realDelta) { world_.Frame(realDelta); }
    /// Unloads everything; the report lists what outlived the last scene.
    LeakReport Shutdown() { return world_.Shutdown(); }

    World& world() { return world_; }
    StateDump& dump() { return dump_; }
    const AppOptions& options() const { return options_; }

private:
    AppOptions options_;
    World world_;
    StateDump dump_;
};

}  // namespace qm
