/*
 * Builds one row per configured upgrade of the current category, keeps the rows in step with saved
 * levels and balances, and carries out purchases. Becoming visible runs OnShown, then
 * CreateButtons, which ends in UpdateValues; that refreshes each row and records the highest
 * next-level prices, from which CheckInAppButton decides whether to offer more currency. A row's
 * click leads to Upgrade, which looks up configuration and level afresh, stores the new level,
 * spends, and then lets the derived panel apply its own effects through AfterPurchase.
 */
#include "progression/UpgradePanel.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "ui/Localization.h"
#include "ui/TextFormat.h"
#include "progression/UpgradeHooks.h"
#include "progression/UpgradePopup.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RichText.h"
#include "engine/World.h"

namespace qm {
namespace {

// A missing object or label is skipped, so a row template may leave out parts it does not need.
void SetText(SceneObject& row, std::string_view path, const std::string& text) {
    if (SceneObject* o = row.Find(path))
        if (Label* l = o->GetComponent<Label>()) l->SetText(text);
}

void SetShown(SceneObject& row, std::string_view path, bool shown) {
    if (SceneObject* o = row.Find(path)) o->SetActive(shown);
}

/// "{0} {1}": the value and its unit, as the popup shows a level.
std::string Stat(const qm::Upgrade& upgrade, int level) {
    return TextFormat::WithoutBackslashes(
        TextFormat::Format("{0} {1}", {TextFormat::Number(upgrade.CalculateUpgrade(level)), Tr(upgrade.currency)}));
}

}  // namespace

// Needs a DataManager in the world. The reference points into the saved list and a later insertion
// may invalidate it, so use it at once and do not keep it.
UpgradeData& UpgradePanel::SavedRecord(const World& world, const std::string& upgradeType) {
    SaveData& data = world.Single<DataManager>()->data;
    // The saved list is optional; it has to exist before the loop and the insertion below
    // dereference it.
    if (!data.upgradeData) data.upgradeData.emplace();
    for (UpgradeData& record : *data.upgradeData)
        if (record.upgradeType && *record.upgradeType == upgradeType) return record;
    // A type the saved state has no record of yet is bought from level 0.
    data.upgradeData->push_back(UpgradeData{upgradeType, 0});
    return data.upgradeData->back();
}

// The result points into the live configuration; Upgrade copies it before it changes anything.
const qm::Upgrade* UpgradePanel::Configured(const World& world, const std::string& upgradeType) {
    const DataManager* dm = world.Single<DataManager>();
    if (!dm) return nullptr;
    for (const qm::Upgrade& u : dm->gm.upgradesData)
        if (u.upgradeType == upgradeType) return &u;
    return nullptr;
}

void UpgradePanel::Show() { gameObject().SetActive(true); }

void UpgradePanel::Close() {
    // With an animator this only sets the trigger and does not deactivate the object itself.
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);
}

void UpgradePanel::OnEnable() {
    // Runs before the rows are built, so a derived panel can react to being shown first.
    OnShown();
    UpgradeHooks::PlayPopupOpenSound(world());
    CreateButtons();
    CheckInAppButton();
}

void UpgradePanel::CreateButtons() {
    BeforeCreateButtons();
    if (SceneObject* container = containerUpgrades.Get())
        for (SceneObject* child : container->Children()) world().Destroy(child);
    // Both collections are refilled from the current category; entries left from the previous one
    // would be refreshed and would count towards the highest prices.
    upgradesDict.clear();
    upgradeToShow.clear();
    if (const DataManager* dm = world().Single<DataManager>())
        for (const qm::Upgrade& u : dm->gm.upgradesData)
            if (u.upgradeCategory == category) upgradeToShow.push_back(u);

    SceneObject* container = containerUpgrades.Get();
    const SceneObject* original = upgradeTemplate.Get();
    if (container && original) {
        for (const qm::Upgrade& u : upgradeToShow) {
            SceneObject* row = world().Instantiate(*original, container);
            // Named after its upgrade, so that a scene path reaches each row.
            row->name = u.upgradeType;
            SetText(*row, "TextName", Tr(u.upgradeName));
            if (SceneObject* image = row->Find("Image"))
                if (Image* i = image->GetComponent<Image>()) {
                    const std::string icon = GetIcon(u.upgradeType);
                    // A type without a picture keeps the sprite that came with the template.
                    if (!icon.empty()) i->sprite = icon;
                }
            if (Button* b = row->GetComponent<Button>()) {
                // The listener holds a handle and its own copy of the type, not a raw panel
                // pointer or a reference into upgradeToShow, which the next rebuild clears. A
                // click after the panel is gone finds a null handle and does nothing.
                Handle<UpgradePanel> self(this);
                b->onClick.AddListener([self, type = u.upgradeType] {
                    if (UpgradePanel* panel = self.Get()) panel->Upgrade(type);
                });
            }
            upgradesDict[u.upgradeType] = ObjectRef(row);
        }
    }
    // Must be set before the refresh below, whose guard would otherwise return without filling the
    // new rows.
    rowsMade_ = true;
    UpdateValues();
}

void UpgradePanel::UpdateValues() {
    if (!gameObject().activeInHierarchy() || !rowsMade_) return;
    BeforeUpdateValues();
    // The maxima start from 0 on each refresh because a purchase can raise a price or take an
    // upgrade to its maximum, where it no longer counts.
    highestGoldCost = 0;
    highestGemCost = 0;
    for (const qm::Upgrade& u : upgradeToShow) {
        const auto row = upgradesDict.find(u.upgradeType);
        // Without a container or template no rows were made, though upgradeToShow may still hold
        // entries.
        if (row == upgradesDict.end()) continue;
        if (SceneObject* o = row->second.Get()) UpdateRow(u, *o);
    }
    CheckInAppButton();
}

void UpgradePanel::UpdateRow(const qm::Upgrade& upgrade, SceneObject& row) {
    const DataManager& dm = *world().Single<DataManager>();
    const int level = upgrade.GetLevel(dm.data);
    Button* button = row.GetComponent<Button>();
    if (ShowsLevelLabel())
        SetText(row, "TextName/Level/Text", TrFormat("Lvl {0}", {std::to_string(ShownLevel(level))}));
    else
        SetShown(row, "TextName/Level", false);
    // A row at its maximum returns before the prices are computed, so there is no lookup for a
    // level beyond the last and nothing is added to the highest costs.
    if (level >= upgrade.MaxLevel()) {
        if (button) button->SetInteractable(false);
        SetText(row, "TextDescription", MaxText());
        SetShown(row, "Price", false);
        return;
    }
    // Prices belong to the level being bought: at saved level 2 the row is labelled "Lvl 3" and
    // shows the cost of saved level 3.
    const float cost = upgrade.CalculateUpgradeCost(level + 1, dm.gm);
    const int gemCost = upgrade.CalculateUpgradeGems(level + 1, dm.gm);
    highestGoldCost = std::max(highestGoldCost, cost);
    if (upgrade.gems) highestGemCost = std::max(highestGemCost, static_cast<float>(gemCost));

    SetShown(row, "Price", true);
    SetText(row, "Price/Cost/Coins", NumberFormat::toMoney(cost, false));
    SetShown(row, "Price/Cost/Gems", upgrade.gems);
    if (upgrade.gems) SetText(row, "Price/Cost/Gems", NumberFormat::toMoney(static_cast<float>(gemCost), false));

    // The description's {0} is the present value and {1} the value after the purchase.
    const std::vector<std::string> values{TextFormat::Number(upgrade.CalculateUpgrade(level)),
                                          TextFormat::Number(upgrade.CalculateUpgrade(level + 1))};
    // The order matters when a backslash sits inside a placeholder. Stripping first turns {0\}
    // into {0}, which is then filled; formatting first leaves it unfilled, and it ends up as the
    // literal text {0}.
    SetText(row, "TextDescription",
            StripsBeforeFormat()
                ? TextFormat::Format(TextFormat::WithoutBackslashes(Tr(upgrade.upgradeDesc)), values)
                : TextFormat::WithoutBackslashes(TextFormat::Format(Tr(upgrade.upgradeDesc), values)));
    if (button)
        button->SetInteractable(cost <= dm.data.money &&
                                (!upgrade.gems || static_cast<float>(gemCost) <= dm.data.gems));
}

void UpgradePanel::CheckInAppButton() {
    SceneObject* button = buttonInApp.Get();
    const DataManager* dm = world().Single<DataManager>();
    if (!button || !dm) return;
    // Compares with the dearest next level, not the cheapest: with 300 coins and rows costing 200
    // and 500, the button appears although one row can be bought.
    const bool coinsShort = dm->data.money < highestGoldCost;
    const bool gemsShort = dm->data.gems < highestGemCost;
    if (!coinsShort && !gemsShort) {
        button->SetActive(false);
        return;
    }
    const std::string key = coinsShort && gemsShort ? Tr("Get gems & coins") : coinsShort ? Tr("Get coins") : Tr("Get gems");
    button->SetActive(true);
    if (Label* l = textInApp.Get()) l->SetText(RichText::Bouncing(key));
}

void UpgradePanel::Upgrade(const std::string& upgradeType) {
    DataManager* dm = world().Single<DataManager>();
    Game* game = world().Single<Game>();
    const qm::Upgrade* configured = Configured(world(), upgradeType);
    if (!dm || !game || !configured) return;
    // A copy: the spends below save and refresh, and nothing may hold into the configuration meanwhile.
    const qm::Upgrade upgrade = *configured;
    const int level = upgrade.GetLevel(dm->data);
    const float cost = upgrade.CalculateUpgradeCost(level + 1, dm->gm);
    const int gemCost = upgrade.CalculateUpgradeGems(level + 1, dm->gm);
    // Affordability is checked again here before anything changes, by the same rule that enables
    // the row's button. A balance equal to the cost is enough.
    if (dm->data.money < cost || (upgrade.gems && dm->data.gems < static_cast<float>(gemCost))) return;
    // The last level can still be bought: with a maximum of 10, saved level 9 passes and saved
    // level 10 returns.
    if (upgrade.MaxLevel() < level + 1) return;

    // The level first, so that the saves the spends make hold it.
    SavedRecord(world(), upgradeType).level = level + 1;
    game->SpendCoin(cost);
    if (upgrade.gems) game->SpendGems(static_cast<float>(gemCost));
    UpgradeHooks::PlayCoinSpendSound(world());
    // By now the new level is stored and the price spent, so the derived panel's effects can rely
    // on both.
    AfterPurchase(upgrade, level + 1);
    // Going from saved level 2 to 3, the default PopupLevel gives 4, matching the row's label, and
    // the two stats are the values at levels 2 and 3.
    if (UpgradePopup* popup = game->upgradePopup.Get())
        popup->SetupUpgrade(PopupLevel(level + 1), GetIcon(upgradeType), Tr(upgrade.upgradeName), Stat(upgrade, level),
                            Stat(upgrade, level + 1));
    UpgradeHooks::LogUpgradeEvent(world(), upgradeType, level + 1);
}

}  // namespace qm
