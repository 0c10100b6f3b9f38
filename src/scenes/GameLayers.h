#pragma once
// The scene layers the game names, defined before any scene content refers to them.

namespace qm {

class GameLayers {
public:
    /// Buildings and building slots: the only layer the battle camera passes presses to.
    static constexpr int kMouseEvents = 8;
    static constexpr const char* kMouseEventsName = "MouseEvents";
    /// Wall pieces: the obstacles of the path-finding grid.
    static constexpr int kWall = 9;
    static constexpr const char* kWallName = "Wall";

    /// Names the layers; repeating it is harmless.
    static void Define();
};

}  // namespace qm
