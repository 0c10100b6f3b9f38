// Readers of the upgrade menus and the reward popup, and the calls their buttons bind.

#include "progression/UpgradePopup.h"
#include "scenes/ComponentReaders.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

/// A panel's own animator, as the other popups have it: "Open", "Shown", and the trigger "Close"
/// playing "Closing", whose end hides the panel.
Handle<Animator> ReadPanelAnimator(ComponentFields& f, SceneObject& o) {
    float openSeconds = 0.2f;
    float closeSeconds = 0.25f;
    f.Read("openSeconds", openSeconds);
    f.Read("closeSeconds", closeSeconds);
    if (!(openSeconds > 0) || !(closeSeconds > 0)) throw ContentError("the panel's animation times must be above 0");
    return Handle<Animator>(o.AddComponent<Animator>(AnimatorController::Panel(openSeconds, closeSeconds, true)));
}

void ReadUpgradePopup(SceneObject& o, const Json& json, SceneLinks& links) {
    ComponentFields f(json);
    UpgradePopup& p = *o.AddComponent<UpgradePopup>();
    p.animator = ReadPanelAnimator(f, o);
    links.Object(p.stateTower, f, "stateTower", o);
    links.Object(p.stateUpgrade, f, "stateUpgrade", o);
    links.Object(p.stateRewardCoin, f, "stateRewardCoin", o);
    links.Object(p.stateRewardGem, f, "stateRewardGem", o);
    links.Component(p.textTitle, f, "textTitle", o);
    links.Object(p.info1, f, "info1", o);
    links.Component(p.info1Title, f, "info1Title", o);
    links.Component(p.info1PrevStats, f, "info1PrevStats", o);
    links.Component(p.info1NewStats, f, "info1NewStats", o);
    links.Object(p.info1LvlBadge, f, "info1LvlBadge", o);
    links.Component(p.info1LvlBadgeText, f, "info1LvlBadgeText", o);
    links.Object(p.info2, f, "info2", o);
    links.Component(p.info2Title, f, "info2Title", o);
    links.Component(p.info2PrevStats, f, "info2PrevStats", o);
    links.Component(p.info2NewStats, f, "info2NewStats", o);
    links.Object(p.info2LvlBadge, f, "info2LvlBadge", o);
    links.Component(p.info2LvlBadgeText, f, "info2LvlBadgeText", o);
    links.Component(p.upgradeIcon, f, "upgradeIcon", o);
    links.Component(p.textRewardCoin, f, "textRewardCoin", o);
    links.Component(p.textRewardGem, f, "textRewardGem", o);
    f.CheckAllUsed();
}

}  // namespace

void RegisterUpgradeReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    context.registry.Register("UpgradePopup", [&links](SceneObject& o, const Json& json) { ReadUpgradePopup(o, json, links); });
    context.actions.Register<UpgradePopup>("UpgradePopup.Close", [](UpgradePopup& p, const Json&) { p.Close(); });
}

}  // namespace qm
