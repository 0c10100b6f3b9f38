// Readers of the presentation components: localisation (translators, the font changer), the
// settings menu and the popup helpers, and the calls their buttons bind.

#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "ui/CloseAnimation.h"
#include "battle/ClosePopup.h"
#include "ui/FontChanger.h"
#include "ui/InfoPopup.h"
#include "ui/MenuSettings.h"
#include "ui/NotchSupport.h"
#include "ui/PopupTurns.h"
#include "ui/PauseMenu.h"
#include "ui/Translator.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Dropdown.h"
#include "engine/Label.h"

namespace qm {

using Json = nlohmann::ordered_json;

// Builds a panel's open and close controller from the optional "openSeconds" and "closeSeconds".
// The caller gives the default closing time and says whether closing is a trigger, so panels with
// different habits can share this. It takes its two keys but does not check for others: the caller
// must call CheckAllUsed afterwards.
std::shared_ptr<AnimatorController> ReadPanelController(ComponentFields& f, float closeSeconds, bool closeIsTrigger) {
    float openSeconds = 0.2f;
    f.Read("openSeconds", openSeconds);
    // Overwrites the parameter, which is a copy, so the caller's default stands when the key is
    // missing.
    f.Read("closeSeconds", closeSeconds);
    // Either time at zero, below zero or NaN is refused.
    if (!(openSeconds > 0) || !(closeSeconds > 0)) throw ContentError("the popup's animation times must be above 0");
    return AnimatorController::Panel(openSeconds, closeSeconds, closeIsTrigger);
}

void RegisterUiReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;
    RegisterFieldReader<FontChanger>(registry, links, "FontChanger");
    // Every label already has one (the Label reader gives it); this sets its fields.
    registry.Register("Translator", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        // Looking first avoids a second translator on a label. Components are read in the order
        // the content lists them, so "Translator" should come after "Label" to find the one that
        // the Label reader added.
        Translator* t = o.GetComponent<Translator>();
        if (!t) t = o.AddComponent<Translator>();
        // The fields are written over the translator that is already there, so the Label reader's
        // key remains where the content gives no new value.
        ReadFields(*t, f, links, o);
        f.CheckAllUsed();
    });
    RegisterFieldReader<MenuSettings>(registry, links, "MenuSettings");
    RegisterFieldReader<ClosePopup>(registry, links, "ClosePopup");
    // A recipe rather than a component's fields: the panel animator (see PanelAnimation) on its own.
    registry.Register("PopupAnimation", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        // With no times in the content the panel opens in 0.2 seconds and closes in 0.25, with
        // closing as a trigger.
        o.AddComponent<Animator>()->SetController(ReadPanelController(f, 0.25f, true));
        // Comes after ReadPanelController, which takes the two time keys; checked earlier, they
        // would count as unknown.
        f.CheckAllUsed();
    });
    RegisterFieldReader<CloseAnimation>(registry, links, "CloseAnimation");
    RegisterFieldReader<InfoPopup>(registry, links, "InfoPopup");
    RegisterFieldReader<PopupTurns>(registry, links, "PopupTurns");
    RegisterFieldReader<PauseMenu>(registry, links, "PauseMenu");
    RegisterFieldReader<NotchSupport>(registry, links, "NotchSupport");

    // The actions below pass no argument on. A toggle therefore cannot be told which state to
    // take: the component works that out itself.
    SceneActions& actions = context.actions;
    actions.Register<MenuSettings>("MenuSettings.ExportSave", [](MenuSettings& m, const Json&) { m.ExportSave(); });
    actions.Register<MenuSettings>("MenuSettings.ImportSave", [](MenuSettings& m, const Json&) { m.ImportSave(); });
    actions.Register<MenuSettings>("MenuSettings.ToggleSound", [](MenuSettings& m, const Json&) { m.ToggleSound(); });
    actions.Register<MenuSettings>("MenuSettings.ToggleMusic", [](MenuSettings& m, const Json&) { m.ToggleMusic(); });
    actions.Register<MenuSettings>("MenuSettings.TogglePerformance",
                                   [](MenuSettings& m, const Json&) { m.TogglePerformance(); });
    actions.Register<MenuSettings>("MenuSettings.ToggleFullscreen",
                                   [](MenuSettings& m, const Json&) { m.ToggleFullscreen(); });
    // ClosePopup and CloseAnimation are separate components with a call of the same short name.
    // The prefix keeps their entries apart in the table, and the button's target must carry the
    // matching one.
    actions.Register<ClosePopup>("ClosePopup.Close", [](ClosePopup& p, const Json&) { p.Close(); });
    actions.Register<CloseAnimation>("CloseAnimation.Close", [](CloseAnimation& a, const Json&) { a.Close(); });
    actions.Register<InfoPopup>("InfoPopup.OpenPopup", [](InfoPopup& p, const Json&) { p.OpenPopup(); });
    actions.Register<PauseMenu>("PauseMenu.Resume", [](PauseMenu& p, const Json&) { p.Resume(); });
}

}  // namespace qm
