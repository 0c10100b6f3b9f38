#pragma once
// What the upgrade panels share: the upgrades of one category as rows made from a row template,
// each with its level, description and price, a buy button per row, the in-app button that invites
// the player to get more currency, and the purchase itself with its result in the upgrade popup.
//
// The panels keep no purchase state: levels live in the saved state and are looked up by type on
// every use, so nothing here points into the saved upgrade list (the parser may grow it).

#include "engine/FieldTable.h"
#include "data/Upgrade.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "data/Localization.h"

#include <map>

#include <string>
#include <vector>

namespace qm {

class Animator;
class Label;
struct UpgradeData;

class UpgradePanel : public Component {
public:
    ObjectRef upgradeTemplate;
    ObjectRef containerUpgrades;
    ObjectRef buttonInApp;  ///< none: the panel has no in-app button
    Handle<Label> textInApp;
    std::vector<std::string> icons;  ///< picture names
    std::string category;
    std::vector<qm::Upgrade> upgradeToShow;
    std::map<std::string, ObjectRef> upgradesDict;
    float highestGoldCost = 0;
    float highestGemCost = 0;
    Handle<Animator> animator;

    /// The fields every upgrade panel has; each panel requires its own least number of icons.
    template <typename V>
    static void Fields(V& v) {
        v.Panel(&UpgradePanel::animator, PanelAnimation{});
        v.Template("upgradeTemplate", &UpgradePanel::upgradeTemplate);
        v.Link("containerUpgrades", &UpgradePanel::containerUpgrades);
        v.Link("buttonInApp", &UpgradePanel::buttonInApp);
        v.Link("textInApp", &UpgradePanel::textInApp);
        v.Value("icons", &UpgradePanel::icons);
    }

    void Show();
    void Close();
    /// Rebuilds the rows of `category`, then refreshes them.
    void CreateButtons();
    /// Level, price, description and button of every row; nothing while hidden or before the rows exist.
    void UpdateValues();
    void CheckInAppButton();
    /// The picture of an upgrade type; empty when it has none.
    virtual std::string GetIcon(const std::string& upgradeType) const = 0;
    /// Buys the next level of `upgradeType` when it is affordable and below its maximum.
    void Upgrade(const std::string& upgradeType);

    /// The panel became visible.
    void OnEnable() override;

    /// The saved record of `upgradeType`, made with level 0 when the saved state has none.
    static UpgradeData& SavedRecord(const World& world, const std::string& upgradeType);
    /// The configured upgrade of `upgradeType`, or null.
    static const qm::Upgrade* Configured(const World& world, const std::string& upgradeType);

protected:
    UpgradePanel() = default;
    UpgradePanel(const UpgradePanel&) = default;

    /// The panel's own steps before the rows are rebuilt when it is shown (tutorial hooks).
    virtual void OnShown() {}
    /// Before the rows are rebuilt (tab markers).
    virtual void BeforeCreateButtons() {}
    /// At the start of a refresh, after its guard (the wall's progress header).
    virtual void BeforeUpdateValues() {}
    virtual bool ShowsLevelLabel() const { return true; }
    virtual std::string MaxText() const { return Tr("Upgraded to maximum"); }
    /// The upgrade menu removes backslashes before filling the values, the other panels after.
    virtual bool StripsBeforeFormat() const { return true; }
    /// What a purchase changes beyond the saved level and the balances.
    virtual void AfterPurchase(const qm::Upgrade& upgrade, int newLevel) = 0;
    /// The level a row shows for a saved level (saved levels count from 0, shown ones from 1).
    static int ShownLevel(int savedLevel) { return savedLevel + 1; }
    /// The level the popup shows for a new saved level: the one the row shows after the purchase.
    virtual int PopupLevel(int newLevel) const { return ShownLevel(newLevel); }

private:
    void UpdateRow(const qm::Upgrade& upgrade, SceneObject& row);

    bool rowsMade_ = false;
};

}  // namespace qm
