/*
 * Copies the upgrade popup's visibility, state and label texts into the dumped JSON, adding
 * nothing when there is no controller or no popup.
 */
#include "progression/UpgradeStateDump.h"

#include "battle/Game.h"
#include "progression/UpgradePopup.h"

#include "engine/Label.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// A label that is not there gives JSON null, so a reader of the dump can tell it from a label with
// blank text.
Json PlainText(const Handle<Label>& label) { return label ? Json(label->PlainText()) : Json(); }

Json Popup(const UpgradePopup& p) {
    Json out;
    out["shown"] = p.gameObject().activeInHierarchy();
    out["state"] = p.ShownState();
    out["title"] = PlainText(p.textTitle);
    out["badge"] = PlainText(p.info1LvlBadgeText);
    out["infoTitle"] = PlainText(p.info1Title);
    out["prevStats"] = PlainText(p.info1PrevStats);
    out["newStats"] = PlainText(p.info1NewStats);
    out["rewardCoin"] = PlainText(p.textRewardCoin);
    out["rewardGem"] = PlainText(p.textRewardGem);
    return out;
}

}  // namespace

void UpgradeStateDump::Write(Json& state) {
    const Game* game = Game::instance;
    if (!game) return;
    if (const UpgradePopup* p = game->upgradePopup.Get()) state["upgradePopup"] = Popup(*p);
}

}  // namespace qm
