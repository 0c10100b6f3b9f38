#pragma once
// The upgrade panel of one unlocked powerup: its duration, cooldown and (for the nuke) the number
// of nukes, with the powerup's timing in the header and an information group the player toggles.

#include "engine/FieldTable.h"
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

    template <typename V>
    static void Fields(V& v) {
        UpgradePanel::Fields(v);
        v.Value("category", &UpgradePowerup::category);
        v.Link("textTitle", &UpgradePowerup::textTitle);
        v.Link("textDesc", &UpgradePowerup::textDesc);
        v.Link("infoDesc", &UpgradePowerup::infoDesc);
        v.Link("textCooldown", &UpgradePowerup::textCooldown);
        v.Link("textDuration", &UpgradePowerup::textDuration);
        v.Link("icon", &UpgradePowerup::icon);
        v.Link("animatorDesc", &UpgradePowerup::animatorDesc);
        v.Require([](const UpgradePowerup& p) { return p.icons.size() >= 3; }, "\"icons\" needs at least 3 pictures");
    }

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
