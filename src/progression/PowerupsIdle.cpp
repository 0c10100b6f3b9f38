/*
 * Builds the idle bar's cells and refreshes them, ignoring refreshes that come while the bar is
 * hidden or not yet built.
 */
#include "progression/PowerupsIdle.h"

#include "progression/PowerupCells.h"
#include "progression/PowerupIdle.h"

namespace qm {

void PowerupsIdle::CreateButtons() {
    MakePowerupCells(world(), gameObject(), powerupTemplate, powerups);
    // Set before the refresh, which would otherwise return at once.
    cellsMade_ = true;
    UpdateValues();
}

void PowerupsIdle::UpdateValues() {
    if (!gameObject().activeInHierarchy() || !cellsMade_) return;
    for (const Handle<PowerupIdle>& cell : powerups)
        if (PowerupIdle* c = cell.Get()) c->CheckState();
}

}  // namespace qm
