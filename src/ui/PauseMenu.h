#pragma once
// The player's pause: P, or the window losing focus, stops the game's time and shows "Paused" over
// everything; P or a click anywhere on it goes on. Leaving the scene never leaves the world paused.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class World;

class PauseMenu : public ComponentOf<PauseMenu> {
public:
    /// Where scene content puts it, for the keys and the front end.
    static constexpr const char* kPath = "Canvas/Pause";

    /// The full-screen overlay shown while paused (a click on it resumes).
    ObjectRef overlay;

    template <typename V>
    static void Fields(V& v) {
        v.Link("overlay", &PauseMenu::overlay);
    }

    /// The world's pause menu; null outside the game scene.
    static PauseMenu* In(World& world);

    void OnDestroy() override;

    void SetPaused(bool paused);
    void Toggle() { SetPaused(!paused()); }
    void Resume() { SetPaused(false); }
    bool paused() const;
};

}  // namespace qm
