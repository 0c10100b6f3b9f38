// Readers of the wall's scene components and the calls their buttons bind.

#include "battle/ExpandBarricade.h"
#include "battle/ExpandTowers.h"
#include "battle/WallDamageAnimation.h"
#include "battle/WallExtend.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <string>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

/// A button's argument: the expansion or barricade number.
int Number(const Json& argument, const char* call) {
    // Takes whole numbers only: 2 passes, while 2.0, "2" and a missing argument are logged and
    // give 0. Both callers hand that 0 on, so the menus must expect it as a number.
    if (argument.is_number_integer()) return argument.get<int>();
    LogWarning(std::string(call) + ": the button passes no expansion number (" + argument.dump() + ")");
    return 0;
}

}  // namespace

// Registers the wall's components and the calls that open, confirm and close its purchases.
// Opening goes through WallExtend with a number from the button; buying and closing belong to the
// two popups and need no argument.
void RegisterWallReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    RegisterFieldReader<WallExtend>(registry, links, "WallExtend");
    RegisterFieldReader<ExpandTowers>(registry, links, "ExpandTowers");
    RegisterFieldReader<ExpandBarricade>(registry, links, "ExpandBarricade");
    // The blow's own animator comes first on the object (Game.wallAnimator names it): the trigger
    // "Damage" plays the blow, "seconds" long.
    registry.Register("WallDamageAnimation", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        float seconds = 0.4f;
        // Taken here because the time goes to the animator's controller. It must be read before
        // the final check for unknown keys.
        f.Read("seconds", seconds);
        // Refuses zero, negative and NaN lengths before either component is added.
        if (!(seconds > 0)) throw ContentError("\"seconds\" must be above 0");
        // Has to stay ahead of the next line, since the order of adding is the order on the
        // object. Without "seconds" the blow lasts 0.4 seconds.
        o.AddComponent<Animator>(WallDamageAnimation::Controller(seconds));
        ReadFields(*o.AddComponent<WallDamageAnimation>(), f, links, o);
        f.CheckAllUsed();
    });

    SceneActions& actions = context.actions;
    // The call's own name is passed along so that the warning tells which button call lacked its
    // number.
    actions.Register<WallExtend>("WallExtend.OpenBuyMenu", [](WallExtend& w, const Json& argument) {
        w.OpenBuyMenu(Number(argument, "WallExtend.OpenBuyMenu"));
    });
    // Barricades have their own menu, so the same number means a different purchase here than in
    // OpenBuyMenu.
    actions.Register<WallExtend>("WallExtend.OpenBarricadeBuyMenu", [](WallExtend& w, const Json& argument) {
        w.OpenBarricadeBuyMenu(Number(argument, "WallExtend.OpenBarricadeBuyMenu"));
    });
    actions.Register<ExpandTowers>("ExpandTowers.Buy", [](ExpandTowers& p, const Json&) { p.Buy(); });
    actions.Register<ExpandTowers>("ExpandTowers.ClosePopup",
                                   [](ExpandTowers& p, const Json&) { p.ClosePopup(); });
    actions.Register<ExpandBarricade>("ExpandBarricade.Buy",
                                      [](ExpandBarricade& p, const Json&) { p.Buy(); });
    actions.Register<ExpandBarricade>("ExpandBarricade.ClosePopup",
                                      [](ExpandBarricade& p, const Json&) { p.ClosePopup(); });
}

}  // namespace qm
