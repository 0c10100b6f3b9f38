// Readers of the wall's scene components and the calls their buttons bind.

#include "battle/ExpandBarricade.h"
#include "battle/ExpandTowers.h"
#include "battle/WallDamageAnimation.h"
#include "battle/WallExtend.h"
#include "scenes/ComponentReaders.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <string>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

/// The popup's own animator: "Open", then "Shown" until the trigger "Close" plays "Closing", whose
/// end hides the popup.
void ReadPopup(ExpandPopup& p, ComponentFields& f, SceneLinks& links) {
    // The object is taken from the popup, so the component must already have been added. The
    // caller passes its own popup type as the common base, then reads its remaining fields and
    // runs the leftover check.
    SceneObject& o = p.gameObject();
    p.animator.Reset(o.AddComponent<Animator>(ReadPanelController(f, 0.25f, true)));
    links.Component(p.cost, f, "cost", o);
    links.Component(p.buttonBuy, f, "buttonBuy", o);
}

/// A button's argument: the expansion or barricade number.
int Number(const Json& argument, const char* call) {
    // The number 2 gives 2, but 2.0 is a floating-point value to the JSON library and is refused
    // like a text. A refusal returns 0, and the two callers below still make their call with that
    // 0, unlike Purchaser.BuyConsumable, which stops.
    if (argument.is_number_integer()) return argument.get<int>();
    LogWarning(std::string(call) + ": the button passes no expansion number (" + argument.dump() + ")");
    return 0;
}

}  // namespace

void RegisterWallReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    registry.Register("WallExtend", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        WallExtend& w = *o.AddComponent<WallExtend>();
        // These five fields are lists, so they go through Objects, which fills a whole list from
        // one field.
        links.Objects(w.buttonsExtendBase, f, "buttonsExtendBase", o);
        links.Objects(w.wallExtends, f, "wallExtends", o);
        links.Objects(w.barricadeBetween, f, "barricadeBetween", o);
        links.Objects(w.buttonBarricade, f, "buttonBarricade", o);
        links.Objects(w.barricades, f, "barricades", o);
        f.CheckAllUsed();
    });
    registry.Register("ExpandTowers", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        ExpandTowers& p = *o.AddComponent<ExpandTowers>();
        // Must follow AddComponent and precede CheckAllUsed, since it reads the animation times,
        // cost and buttonBuy from f.
        ReadPopup(p, f, links);
        f.Read("wallExt", p.wallExt);
        f.CheckAllUsed();
    });
    registry.Register("ExpandBarricade", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        ExpandBarricade& p = *o.AddComponent<ExpandBarricade>();
        ReadPopup(p, f, links);
        f.Read("barricadeExt", p.barricadeExt);
        f.Read("hardcodeCost", p.hardcodeCost);
        f.CheckAllUsed();
    });
    // Brings its own animator, which Game.wallAnimator names: the trigger "Damage" plays the blow.
    registry.Register("WallDamageAnimation", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        // The duration is read and checked before a component is added, because the controller is
        // built from it. It starts at 0.4 seconds, and the negated test refuses NaN as well as 0
        // and below.
        float seconds = 0.4f;
        f.Read("seconds", seconds);
        if (!(seconds > 0)) throw ContentError("\"seconds\" must be above 0");
        o.AddComponent<Animator>(WallDamageAnimation::Controller(seconds));
        // From here the fields are written straight into the component; seconds is not among them,
        // as it has already gone into the controller.
        WallDamageAnimation& a = *o.AddComponent<WallDamageAnimation>();
        f.Read("shakeDistance", a.shakeDistance);
        f.Read("shakeSwings", a.shakeSwings);
        f.Read("flashColor", a.flashColor);
        links.Objects(a.flashed, f, "flashed", o);
        f.CheckAllUsed();
    });

    SceneActions& actions = context.actions;
    // The call's name is handed to Number for the warning, so that the log tells which kind of
    // button passed a wrong argument.
    actions.Register<WallExtend>("WallExtend.OpenBuyMenu", [](WallExtend& w, const Json& argument) {
        w.OpenBuyMenu(Number(argument, "WallExtend.OpenBuyMenu"));
    });
    actions.Register<WallExtend>("WallExtend.OpenBarricadeBuyMenu", [](WallExtend& w, const Json& argument) {
        w.OpenBarricadeBuyMenu(Number(argument, "WallExtend.OpenBarricadeBuyMenu"));
    });
    // Both popups register Buy and ClosePopup under names of their own, because an action is tied
    // to one component type.
    actions.Register<ExpandTowers>("ExpandTowers.Buy", [](ExpandTowers& p, const Json&) { p.Buy(); });
    actions.Register<ExpandTowers>("ExpandTowers.ClosePopup",
                                   [](ExpandTowers& p, const Json&) { p.ClosePopup(); });
    actions.Register<ExpandBarricade>("ExpandBarricade.Buy",
                                      [](ExpandBarricade& p, const Json&) { p.Buy(); });
    actions.Register<ExpandBarricade>("ExpandBarricade.ClosePopup",
                                      [](ExpandBarricade& p, const Json&) { p.ClosePopup(); });
}

}  // namespace qm
