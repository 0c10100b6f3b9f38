#pragma once
// The upgrade menu the crafter opens: tower upgrades and worker upgrades, switched by two tabs.

#include "progression/UpgradePanel.h"

namespace qm {

class UpgradeMenu : public ComponentOf<UpgradeMenu, UpgradePanel> {
public:
    ObjectRef checkmarkTower;
    ObjectRef checkmarkArmory;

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
