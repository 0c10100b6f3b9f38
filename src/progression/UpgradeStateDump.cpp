/*
 * Copies what the upgrade panels hold into JSON for the state dump. Write starts from the Game
 * controller and adds one member per panel the controller refers to; Rows and InApp serve both the
 * menu and the wall panel, since both are UpgradePanels. Row levels and prices are worked out from
 * the saved data, while texts, visibility and button states come from the scene objects
 * themselves. A label, button or image that is not linked is written as null, which keeps it apart
 * from an empty text, false or 0.
 */
#include "progression/UpgradeStateDump.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "state/DataManager.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradeWall.h"
#include "towers/Tower.h"

#include "engine/Button.h"
#include "engine/Image.h"

#include "engine/Label.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// A default-built Json is null, so an unlinked label differs from a label whose text is empty.
Json PlainText(const Handle<Label>& label) { return label ? Json(label->PlainText()) : Json(); }

Json Popup(const UpgradePopup& p) {
    Json out;
    out["shown"] = p.gameObject().activeInHierarchy();
    out["state"] = p.ShownState();
    out["title"] = PlainText(p.textTitle);
    out["badge"] = PlainText(p.info1.lvlBadgeText);
    out["infoTitle"] = PlainText(p.info1.title);
    out["prevStats"] = PlainText(p.info1.prevStats);
    out["newStats"] = PlainText(p.info1.newStats);
    out["rewardCoin"] = PlainText(p.textRewardCoin);
    out["rewardGem"] = PlainText(p.textRewardGem);
    return out;
}

/// The rows on show, in their order: the saved level, the price of the next level (null at the
/// maximum; the gem price only where the upgrade is priced in gems) and the row's button.
Json Rows(const World& world, const UpgradePanel& panel) {
    // Starts as an explicit array, so a panel without rows, or a world without a DataManager,
    // gives [] and not null.
    Json rows = Json::array();
    const DataManager* dm = world.Single<DataManager>();
    if (!dm) return rows;
    for (const Upgrade& u : panel.upgradeToShow) {
        const auto found = panel.upgradesDict.find(u.upgradeType);
        // An upgrade whose row was not built, or whose row object no longer resolves, is skipped,
        // so the array can be shorter than upgradeToShow.
        const SceneObject* row = found == panel.upgradesDict.end() ? nullptr : found->second.Get();
        if (!row) continue;
        const int level = u.GetLevel(dm->data);
        const bool maxed = level >= u.MaxLevel();
        const Button* button = row->GetComponent<Button>();
        Json r;
        r["type"] = u.upgradeType;
        r["level"] = level;
        // Prices are asked for the level being bought: at saved level 3 the cost is that of level
        // 4. At the maximum there is no such level, so the calculation is not made.
        r["cost"] = maxed ? Json() : Json(u.CalculateUpgradeCost(level + 1, dm->gm));
        r["gemCost"] = maxed || !u.gems ? Json() : Json(u.CalculateUpgradeGems(level + 1, dm->gm));
        r["interactable"] = button ? Json(button->interactable()) : Json();
        r["maxed"] = maxed;
        r["path"] = row->UniquePath();
        rows.push_back(std::move(r));
    }
    return rows;
}

Json InApp(const UpgradePanel& panel) {
    Json out;
    out["shown"] = panel.buttonInApp ? Json(panel.buttonInApp->activeInHierarchy()) : Json();
    out["text"] = PlainText(panel.textInApp);
    return out;
}

}  // namespace

void UpgradeStateDump::Write(const World& world, Json& state) {
    const Game* game = world.Single<Game>();
    if (!game) return;
    if (const UpgradeMenu* m = game->upgrades.Get()) {
        // This reference points into state. An ordered_json object keeps its members in a vector,
        // so adding another member to state could move this one; each panel therefore finishes
        // with its reference inside its own block.
        Json& out = state["upgradeMenu"];
        out["shown"] = m->gameObject().activeInHierarchy();
        out["category"] = m->category;
        out["rows"] = Rows(world, *m);
        out["inApp"] = InApp(*m);
        // What the tower upgrades reach: the controller's values and each tower's own damage.
        out["towerValues"] = {{"range", game->towerRange},
                              {"damage", game->towerDamage},
                              {"accuracy", game->towerAccuracy},
                              {"headshot", game->towerHeadshot}};
        // Taken after the last member is added to out, for the same reason: a later insertion
        // could leave this reference dangling. Children without a Tower add nothing, so positions
        // here are not child indices.
        Json& damage = out["towerDamage"] = Json::array();
        if (const SceneObject* container = game->buildingContainer.Get())
            for (const SceneObject* building : container->Children())
                if (const Tower* t = building->GetComponent<Tower>()) damage.push_back(t->damage);
    }
    if (const UpgradeWall* w = game->upgradeWall.Get()) {
        Json& out = state["upgradeWall"];
        out["shown"] = w->gameObject().activeInHierarchy();
        out["rows"] = Rows(world, *w);
        out["progressText"] = PlainText(w->progressText);
        // Null means no fill image is linked; 0 is a real, empty bar.
        out["fill"] = w->progressFill ? Json(w->progressFill->fillAmount()) : Json();
        out["curLevel"] = PlainText(w->textCurLevel);
        out["nextLevel"] = PlainText(w->textNextLevel);
        out["bonusShown"] = w->rewardPopup ? Json(w->rewardPopup->activeInHierarchy()) : Json();
        out["bonus"] = PlainText(w->rewardTextDiamond);
        out["inApp"] = InApp(*w);
        out["badge"] = game->wallUpgradeBadge ? Json(game->wallUpgradeBadge->activeInHierarchy()) : Json();
        // The wall health panel's button that opens the menu, for `tap`.
        const SceneObject* opener = game->wall ? game->wall->Find("ButtonUpgradeWall") : nullptr;
        out["openPath"] = opener ? Json(opener->UniquePath()) : Json();
    }
    if (const UpgradePopup* p = game->upgradePopup.Get()) state["upgradePopup"] = Popup(*p);
}

}  // namespace qm
