// Readers of the quest menu, its cells, the tower level menu and the level-up popup, and the calls
// their buttons bind.

#include "progression/QuestCell.h"
#include "progression/QuestMenu.h"
#include "progression/UpgradeTowerLevel.h"
#include "progression/UpgradeTowerPopup.h"
#include "scenes/ComponentReaders.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <string>
#include <vector>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

/// { "sprite": NAME, "shape": "Circle", "color": "#RRGGBB" }, each optional.
ImageLook ReadLook(const Json& json) {
    // Tested before ComponentFields is built, so a picture given as a bare string gets this
    // message. Keys left out keep the values of a new ImageLook.
    if (!json.is_object()) throw ContentError("a picture must be an object with \"sprite\", \"shape\", \"color\"");
    ComponentFields f(json);
    ImageLook look;
    f.Read("sprite", look.sprite);
    f.ReadEnum("shape", look.shape,
               {{"Rectangle", ImageShape::Rectangle},
                {"RoundedRectangle", ImageShape::RoundedRectangle},
                {"Circle", ImageShape::Circle}});
    f.Read("color", look.color);
    f.CheckAllUsed();
    return look;
}

// A missing key and an empty array both give an empty list, so callers cannot tell them apart. The
// order of the JSON is kept, which matters to callers that pick pictures by index.
std::vector<ImageLook> ReadLooks(ComponentFields& f, const char* key) {
    std::vector<ImageLook> looks;
    const Json* list = f.Take(key);
    if (!list) return looks;
    if (!list->is_array()) throw ContentError(std::string("\"") + key + "\" must be an array of pictures");
    for (const Json& e : *list) looks.push_back(ReadLook(e));
    return looks;
}

/// The panel's own animator, closed by the bool "Close".
Handle<Animator> ReadPanelAnimator(ComponentFields& f, SceneObject& o) {
    // ReadPanelController takes the same ComponentFields as the panel's reader, so this has to run
    // before that reader calls CheckAllUsed. The Animator is added to the panel's own object, and
    // the handle is what the panel component stores.
    return Handle<Animator>(o.AddComponent<Animator>(ReadPanelController(f, 0.2f, false)));
}

}  // namespace

// Registers the component readers first and then the calls that buttons can name. Nothing is built
// here: the lambdas run when the registry or a click calls them, and they use context.links by
// reference, so the context must still be alive then.
void RegisterProgressionReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    registry.Register("QuestMenu", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        // The animator is added ahead of the menu component, so it already exists on the object
        // when QuestMenu is created. The other two panels below keep the same order.
        Handle<Animator> animator = ReadPanelAnimator(f, o);
        QuestMenu& m = *o.AddComponent<QuestMenu>();
        m.animator = animator;
        links.Object(m.container, f, "container", o);
        links.Template(m.questTemplate, f, "questTemplate", o);
        f.CheckAllUsed();
    });
    registry.Register("QuestCell", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        QuestCell& c = *o.AddComponent<QuestCell>();
        // The cell's parts are read as plain strings into its path members, with no use of the
        // links; this lambda does not capture them.
        f.Read("textDesc", c.textDescPath);
        f.Read("progressText", c.progressTextPath);
        f.Read("textReward", c.textRewardPath);
        f.Read("icon", c.iconPath);
        f.Read("progressFill", c.progressFillPath);
        f.Read("imageReward", c.imageRewardPath);
        f.Read("checkmark", c.checkmarkPath);
        f.Read("buttonClaim", c.buttonClaimPath);
        f.Read("badgeClaim", c.badgeClaimPath);
        f.Read("badgeReward", c.badgeRewardPath);
        const std::vector<ImageLook> icons = ReadLooks(f, "iconsReward");
        // The pictures are optional, but given at all they must be exactly two, because they are
        // used by position: index 0 is coins and index 1 gems. One picture or three throws, while
        // an absent or empty list leaves the cell's own pair alone.
        if (!icons.empty()) {
            if (icons.size() != 2) throw ContentError("\"iconsReward\" must be [coins picture, gems picture]");
            c.iconsReward = {icons[0], icons[1]};
        }
        f.CheckAllUsed();
    });
    registry.Register("UpgradeTowerLevel", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        Handle<Animator> animator = ReadPanelAnimator(f, o);
        UpgradeTowerLevel& m = *o.AddComponent<UpgradeTowerLevel>();
        m.animator = animator;
        // The links receive the field itself by name, so each member must be paired with its own
        // key; m is a reference to the component on the object, not a copy.
        links.Component(m.textTitle, f, "textTitle", o);
        links.Component(m.textDescription, f, "textDescription", o);
        links.Component(m.textLevel, f, "textLevel", o);
        links.Object(m.lockIcon, f, "lockIcon", o);
        links.Component(m.textCost, f, "textCost", o);
        links.Component(m.progressText, f, "progressText", o);
        links.Component(m.progressFill, f, "progressFill", o);
        links.Component(m.buttonUpgrade, f, "buttonUpgrade", o);
        f.CheckAllUsed();
    });
    registry.Register("UpgradeTowerPopup", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        Handle<Animator> animator = ReadPanelAnimator(f, o);
        UpgradeTowerPopup& p = *o.AddComponent<UpgradeTowerPopup>();
        p.animator = animator;
        links.Component(p.textTitle, f, "textTitle", o);
        // Works on the same fields object as the lines around it, so it too must come before
        // CheckAllUsed.
        ReadInfoRows(p, f, links, o);
        links.Component(p.towerLevel, f, "towerLevel", o);
        // Assigned without a size check: leaving out "towers" gives the popup an empty list, in
        // contrast to the quest cell's fixed pair.
        p.towers = ReadLooks(f, "towers");
        links.Component(p.curTower1, f, "curTower1", o);
        links.Component(p.curTower2, f, "curTower2", o);
        links.Component(p.newTower, f, "newTower", o);
        f.CheckAllUsed();
    });

    // Each name registered here is what a button's "call" has to match exactly, so renaming one
    // means changing the scenes that use it. The template argument is the component the call works
    // on, and none of these calls reads its JSON argument.
    SceneActions& actions = context.actions;
    actions.Register<QuestMenu>("QuestMenu.Show", [](QuestMenu& m, const Json&) { m.Show(); });
    actions.Register<QuestMenu>("QuestMenu.Close", [](QuestMenu& m, const Json&) { m.Close(); });
    actions.Register<UpgradeTowerLevel>("UpgradeTowerLevel.Show", [](UpgradeTowerLevel& m, const Json&) { m.Show(); });
    actions.Register<UpgradeTowerLevel>("UpgradeTowerLevel.Close",
                                        [](UpgradeTowerLevel& m, const Json&) { m.Close(); });
    actions.Register<UpgradeTowerLevel>("UpgradeTowerLevel.Upgrade",
                                        [](UpgradeTowerLevel& m, const Json&) { m.Upgrade(); });
    actions.Register<UpgradeTowerPopup>("UpgradeTowerPopup.ClosePopup",
                                        [](UpgradeTowerPopup& p, const Json&) { p.ClosePopup(); });
}

}  // namespace qm
