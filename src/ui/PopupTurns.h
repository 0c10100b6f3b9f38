#pragma once
// Fills the popup stack's hold: popups that open by themselves wait while a wave runs (the player is
// busy with the battle bar), while its "Cleared!" banner shows, and while a tutorial lesson shows
// (it points at what they would cover).

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class PopupTurns final : public ComponentOf<PopupTurns> {
public:
    /// A wave runs, its closing banner shows or a lesson is shown.
    static bool Busy(const World& world);

    void Start() override;
};

}  // namespace qm
