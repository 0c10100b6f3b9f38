// Readers of the upgrade menus and the reward popup, and the calls their buttons bind.

#include "progression/UpgradeMenu.h"
#include "engine/World.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradePowerup.h"
#include "progression/UpgradeWall.h"
#include "battle/Game.h"
#include "scenes/ComponentReaders.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <optional>
#include <string>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

/// A panel's own animator, closed by the trigger "Close" as the other popups are.
Handle<Animator> ReadPanelAnimator(ComponentFields& f, SceneObject& o) {
    return Handle<Animator>(o.AddComponent<Animator>(ReadPanelController(f, 0.25f, true)));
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
    ReadInfoRows(p, f, links, o);
    links.Component(p.upgradeIcon, f, "upgradeIcon", o);
    links.Component(p.textRewardCoin, f, "textRewardCoin", o);
    links.Component(p.textRewardGem, f, "textRewardGem", o);
    f.CheckAllUsed();
}

/// The fields every upgrade panel has.
void ReadPanel(UpgradePanel& p, ComponentFields& f, SceneLinks& links, SceneObject& o, size_t minimumIcons) {
    p.animator = ReadPanelAnimator(f, o);
    links.Template(p.upgradeTemplate, f, "upgradeTemplate", o);
    links.Object(p.containerUpgrades, f, "containerUpgrades", o);
    links.Object(p.buttonInApp, f, "buttonInApp", o);
    links.Component(p.textInApp, f, "textInApp", o);
    p.icons = f.Texts("icons");
    if (p.icons.size() < minimumIcons)
        throw ContentError("\"icons\" needs at least " + std::to_string(minimumIcons) + " pictures");
}

/// A tab button's argument: the category it shows; none, logged, when it passes no text.
std::optional<std::string> Category(const Json& argument) {
    if (argument.is_string()) return argument.get<std::string>();
    LogWarning("UpgradeMenu.ChangeCategory: the button passes no category (" + argument.dump() + ")");
    return std::nullopt;
}

}  // namespace

void RegisterUpgradeReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    context.registry.Register("UpgradePopup", [&links](SceneObject& o, const Json& json) { ReadUpgradePopup(o, json, links); });
    context.registry.Register("UpgradeMenu", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        UpgradeMenu& m = *o.AddComponent<UpgradeMenu>();
        ReadPanel(m, f, links, o, 7);
        links.Object(m.checkmarkTower, f, "checkmarkTower", o);
        links.Object(m.checkmarkArmory, f, "checkmarkArmory", o);
        f.Read("category", m.category);
        f.CheckAllUsed();
    });
    context.registry.Register("UpgradeWall", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        UpgradeWall& w = *o.AddComponent<UpgradeWall>();
        ReadPanel(w, f, links, o, 1);
        links.Component(w.progressText, f, "progressText", o);
        links.Component(w.progressFill, f, "progressFill", o);
        links.Component(w.textCurLevel, f, "textCurLevel", o);
        links.Component(w.textNextLevel, f, "textNextLevel", o);
        links.Object(w.rewardPopup, f, "rewardPopup", o);
        links.Component(w.rewardTextDiamond, f, "rewardTextDiamond", o);
        f.CheckAllUsed();
    });
    context.registry.Register("UpgradePowerup", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        UpgradePowerup& p = *o.AddComponent<UpgradePowerup>();
        ReadPanel(p, f, links, o, 3);
        f.Read("category", p.category);
        links.Component(p.textTitle, f, "textTitle", o);
        links.Component(p.textDesc, f, "textDesc", o);
        links.Object(p.infoDesc, f, "infoDesc", o);
        links.Component(p.textCooldown, f, "textCooldown", o);
        links.Component(p.textDuration, f, "textDuration", o);
        links.Component(p.icon, f, "icon", o);
        links.Component(p.animatorDesc, f, "animatorDesc", o);
        f.CheckAllUsed();
    });

    SceneActions& actions = context.actions;
    actions.Register<UpgradePopup>("UpgradePopup.Close", [](UpgradePopup& p, const Json&) { p.Close(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.Show", [](UpgradeMenu& m, const Json&) { m.Show(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.Close", [](UpgradeMenu& m, const Json&) { m.Close(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.OpenStore", [](UpgradeMenu& m, const Json&) { m.OpenStore(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.ChangeCategory", [](UpgradeMenu& m, const Json& argument) {
        if (const std::optional<std::string> category = Category(argument)) m.ChangeCategory(*category);
    });
    actions.Register<UpgradeWall>("UpgradeWall.Show", [](UpgradeWall& w, const Json&) { w.Show(); });
    actions.Register<UpgradeWall>("UpgradeWall.Close", [](UpgradeWall& w, const Json&) { w.Close(); });
    actions.Register<UpgradeWall>("UpgradeWall.CloseReward", [](UpgradeWall& w, const Json&) { w.CloseReward(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.ShowInfo", [](UpgradePowerup& p, const Json&) { p.ShowInfo(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.HideInfo", [](UpgradePowerup& p, const Json&) { p.HideInfo(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.Close", [](UpgradePowerup& p, const Json&) { p.Close(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.ChangeCategory", [](UpgradePowerup& p, const Json& argument) {
        if (const std::optional<std::string> category = Category(argument)) p.ChangeCategory(*category);
    });
    actions.Register<UpgradeWall>("UpgradeWall.OpenStore", [](UpgradeWall& w, const Json&) {
        if (Game* game = w.world().Single<Game>(); game && game->upgrades) game->upgrades->OpenStore();
    });
}

}  // namespace qm
