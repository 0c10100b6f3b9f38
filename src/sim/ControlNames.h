#pragma once
// The names of the player's controls in the game scene that the autoplayer looks for in the dump.
// Controls are found by their own object name (the last element of their path), so the autoplayer
// keeps working when panels move in the scene.

#include <string_view>

namespace qm {

struct ControlNames {
    static constexpr std::string_view kStartWave = "ButtonSpawn";
    static constexpr std::string_view kSpeed = "ButtonSpeed";
    /// The buy buttons of the base expansions (WallExtend) are the controls under this path part.
    static constexpr std::string_view kExpansionButtons = "/WallExtend/BuyButtons/";
    /// The expansion purchase popup and the buy button inside every purchase popup.
    static constexpr std::string_view kExpansionPopup = "ExpandTowers";
    static constexpr std::string_view kBuy = "ButtonBuy";
    /// Menus live under this path; the popup stack's top popup is closed by its own closing control
    /// unless the autoplayer is using it.
    static constexpr std::string_view kPanels = "Canvas/Panels/";

    /// Where an upgrade is sold: the menu panel, what opens it (a control name, or the crafter
    /// building when `openByCrafter`), and the category tab to press inside it (empty: none).
    /// A menu's row for an upgrade is the control whose path holds the upgrade key as one element.
    struct UpgradeRoute {
        std::string_view panel;
        std::string_view opener;
        bool openByCrafter = false;
        std::string_view tab;
    };
    /// The route of an upgrade key; a route with an empty panel for keys no menu sells.
    static UpgradeRoute RouteOf(std::string_view upgradeType) {
        if (upgradeType.starts_with("tower_") && upgradeType != "tower_start_level" &&
            !upgradeType.starts_with("tower_frenzy"))
            return {"UpgradeMenu", {}, true, "TabTower"};
        if (upgradeType == "workers" || upgradeType == "speed" || upgradeType == "carry")
            return {"UpgradeMenu", {}, true, "TabWorkers"};
        if (upgradeType == "wall_hp") return {"UpgradeWall", "ButtonUpgradeWall", false, {}};
        if (upgradeType == "tower_start_level") return {"TowerLevelUpgrade", "ButtonTowerLevel", false, {}};
        return {};
    }
};

}  // namespace qm
