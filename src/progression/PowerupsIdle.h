#pragma once
// The idle bar between waves: one cell per configured powerup; a locked cell shows its price and
// opens the unlock dialog, an unlocked one opens the powerup's upgrade panel.

#include "engine/FieldTable.h"
#include "battle/PowerupBar.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class PowerupIdle;

class PowerupsIdle : public ComponentOf<PowerupsIdle, PowerupBar> {
public:
    ObjectRef powerupTemplate;
    std::vector<Handle<PowerupIdle>> powerups;

    template <typename V>
    static void Fields(V& v) {
        v.Template("powerupTemplate", &PowerupsIdle::powerupTemplate);
    }

    /// Rebuilds the cells, then refreshes them. Called once by the battle set-up.
    void CreateButtons() override;
    /// Every cell's state and button; nothing while the bar is hidden or before its cells exist.
    /// Follows every coin or gem change.
    void UpdateValues() override;

    /// Shown again: the prices follow what the balance did meanwhile.
    void OnEnable() override { UpdateValues(); }

private:
    bool cellsMade_ = false;
};

}  // namespace qm
