// Readers of the upgrade menus and the reward popup, and the calls their buttons bind.

#include "progression/UpgradeMenu.h"
#include "engine/World.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradePowerup.h"
#include "progression/UpgradeWall.h"
#include "battle/Game.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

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

/// A tab button's argument: the category it shows; none, logged, when it passes no text.
std::optional<std::string> Category(const Json& argument) {
    // Any string counts, an empty one included; whether such a category exists is for the menu to
    // decide. A number such as 2 is not converted to "2" but is logged and dropped.
    if (argument.is_string()) return argument.get<std::string>();
    LogWarning("UpgradeMenu.ChangeCategory: the button passes no category (" + argument.dump() + ")");
    // An empty optional, not an empty string, tells the callers that there is nothing to switch
    // to.
    return std::nullopt;
}

}  // namespace

// Registers the upgrade menus and the reward popup together with their button calls. Two of the
// calls take a category from the button, and one reaches beyond its own component to open the
// store.
void RegisterUpgradeReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    ComponentRegistry& registry = context.registry;
    RegisterFieldReader<UpgradePopup>(registry, links, "UpgradePopup");
    RegisterFieldReader<UpgradeMenu>(registry, links, "UpgradeMenu");
    RegisterFieldReader<UpgradeWall>(registry, links, "UpgradeWall");
    RegisterFieldReader<UpgradePowerup>(registry, links, "UpgradePowerup");

    SceneActions& actions = context.actions;
    // The string before the dot follows the component's type here, but the template argument is
    // what selects the component; the two must be kept in step by hand.
    actions.Register<UpgradePopup>("UpgradePopup.Close", [](UpgradePopup& p, const Json&) { p.Close(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.Show", [](UpgradeMenu& m, const Json&) { m.Show(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.Close", [](UpgradeMenu& m, const Json&) { m.Close(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.OpenStore", [](UpgradeMenu& m, const Json&) { m.OpenStore(); });
    actions.Register<UpgradeMenu>("UpgradeMenu.ChangeCategory", [](UpgradeMenu& m, const Json& argument) {
        // The menu is left on its present category when the button gives none, so a badly written
        // tab does nothing beyond the warning.
        if (const std::optional<std::string> category = Category(argument)) m.ChangeCategory(*category);
    });
    actions.Register<UpgradeWall>("UpgradeWall.Show", [](UpgradeWall& w, const Json&) { w.Show(); });
    actions.Register<UpgradeWall>("UpgradeWall.Close", [](UpgradeWall& w, const Json&) { w.Close(); });
    actions.Register<UpgradeWall>("UpgradeWall.CloseReward", [](UpgradeWall& w, const Json&) { w.CloseReward(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.ShowInfo", [](UpgradePowerup& p, const Json&) { p.ShowInfo(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.HideInfo", [](UpgradePowerup& p, const Json&) { p.HideInfo(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.Close", [](UpgradePowerup& p, const Json&) { p.Close(); });
    actions.Register<UpgradePowerup>("UpgradePowerup.ChangeCategory", [](UpgradePowerup& p, const Json& argument) {
        // Same rule as for UpgradeMenu: an argument such as "Basic" reaches the component
        // unchanged, while null or a number never does.
        if (const std::optional<std::string> category = Category(argument)) p.ChangeCategory(*category);
    });
    actions.Register<UpgradeWall>("UpgradeWall.OpenStore", [](UpgradeWall& w, const Json&) {
        // The wall menu does not open the store itself: the call goes from its world to the Game
        // and on to that game's upgrade menu. Both steps may be empty, for example in a scene
        // without a Game, and the click then does nothing. The button still targets the object
        // with UpgradeWall, because that is how the world is found.
        if (Game* game = w.world().Single<Game>(); game && game->upgrades) game->upgrades->OpenStore();
    });
}

}  // namespace qm
