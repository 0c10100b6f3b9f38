// Readers of the quest menu, its cells, the tower level menu and the level-up popup, and the calls
// their buttons bind.

#include "progression/QuestCell.h"
#include "progression/QuestMenu.h"
#include "progression/UpgradeTowerLevel.h"
#include "progression/UpgradeTowerPopup.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <string>
#include <vector>

namespace qm {

using Json = nlohmann::ordered_json;

// Fills two tables of the shared context: the registry, used when an object's JSON lists a
// component, and the actions, used when a button's onClick names a call. The first argument of
// each action fixes the component that the click target must carry.
void RegisterProgressionReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    RegisterFieldReader<QuestMenu>(registry, links, "QuestMenu");
    RegisterFieldReader<QuestCell>(registry, links, "QuestCell");
    RegisterFieldReader<UpgradeTowerLevel>(registry, links, "UpgradeTowerLevel");
    RegisterFieldReader<UpgradeTowerPopup>(registry, links, "UpgradeTowerPopup");

    SceneActions& actions = context.actions;
    // The names are matched as whole strings against "call" in the content; the dot has no meaning
    // to the lookup. Registering a name again replaces the earlier action.
    actions.Register<QuestMenu>("QuestMenu.Show", [](QuestMenu& m, const Json&) { m.Show(); });
    actions.Register<QuestMenu>("QuestMenu.Close", [](QuestMenu& m, const Json&) { m.Close(); });
    actions.Register<UpgradeTowerLevel>("UpgradeTowerLevel.Show", [](UpgradeTowerLevel& m, const Json&) { m.Show(); });
    actions.Register<UpgradeTowerLevel>("UpgradeTowerLevel.Close",
                                        [](UpgradeTowerLevel& m, const Json&) { m.Close(); });
    actions.Register<UpgradeTowerLevel>("UpgradeTowerLevel.Upgrade",
                                        [](UpgradeTowerLevel& m, const Json&) { m.Upgrade(); });
    // These calls ignore their argument, so a button may leave it out, and one given by mistake
    // goes unnoticed.
    actions.Register<UpgradeTowerPopup>("UpgradeTowerPopup.ClosePopup",
                                        [](UpgradeTowerPopup& p, const Json&) { p.ClosePopup(); });
}

}  // namespace qm
