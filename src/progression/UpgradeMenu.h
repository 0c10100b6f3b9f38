#pragma once
// The upgrade menu the crafter opens: tower upgrades and worker upgrades, switched by two tabs.

#include "engine/FieldTable.h"
#include "progression/UpgradePanel.h"

namespace qm {

class UpgradeMenu : public ComponentOf<UpgradeMenu, UpgradePanel> {
public:
    ObjectRef checkmarkTower;
    ObjectRef checkmarkArmory;

    template <typename V>
    static void Fields(V& v) {
        UpgradePanel::Fields(v);
        v.Link("checkmarkTower", &UpgradeMenu::checkmarkTower);
        v.Link("checkmarkArmory", &UpgradeMenu::checkmarkArmory);
        v.Value("category", &UpgradeMenu::category);
        v.Require([](const UpgradeMenu& m) { return m.icons.size() >= 7; }, "\"icons\" needs at least 7 pictures");
    }

    UpgradeMenu() { category = kTowerCategory; }

    void ChangeCategory(const std::string& newCategory);
    std::string GetIcon(const std::string& upgradeType) const override;
    /// What the in-app button opens: the store.
    void OpenStore();

protected:
    void OnShown() override;
    void BeforeCreateButtons() override;
    void AfterPurchase(const qm::Upgrade& upgrade, int newLevel) override;
};

}  // namespace qm
