#pragma once
// The upgrade panel of one unlocked powerup: its duration, cooldown and (for the nuke) the number
// of nukes, with the powerup's timing in the header and an information group the player toggles.

#include "progression/UpgradePanel.h"

namespace qm {

class Image;
struct Powerup;

class UpgradePowerup : public ComponentOf<UpgradePowerup, UpgradePanel> {
public:
    std::string powerupType;
    Handle<Label> textTitle;
    Handle<Label> textDesc;
    ObjectRef infoDesc;
    Handle<Label> textCooldown;
    Handle<Label> textDuration;
    Handle<Image> icon;
    Handle<Animator> animatorDesc;  ///< the information group's own animation; not driven here

    UpgradePowerup() { category = "zombie_nuke"; }

    /// Fills the panel for the powerup and shows it.
    void Setup(const Powerup& shown);
    void ChangeCategory(const std::string& newCategory);
    void ShowInfo();
    void HideInfo();
    std::string GetIcon(const std::string& upgradeType) const override;

protected:
    void BeforeUpdateValues() override;
    std::string MaxText() const override { return Tr("Upgraded to maximum."); }
    bool StripsBeforeFormat() const override { return false; }
    void AfterPurchase(const qm::Upgrade& upgrade, int newLevel) override;
};

}  // namespace qm
