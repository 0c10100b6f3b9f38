#pragma once
// What the battle asks of the powerup bars (progression/Powerups in battle, PowerupsIdle between
// waves): owned here, below them, so that the controller and the spawner reach them through their
// handles without knowing progression.

#include "engine/Component.h"

namespace qm {

class PowerupBar : public Component {
public:
    /// One button per powerup the configuration has.
    virtual void CreateButtons() = 0;
    /// The buttons follow the saved counts and the balance.
    virtual void UpdateValues() = 0;
    /// Ends every running powerup's effect; the idle bar runs none.
    virtual void ResetActive() {}
};

}  // namespace qm
