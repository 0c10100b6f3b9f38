// Readers of the presentation components: localisation (translators, the font changer), the
// settings menu and the popup helpers, and the calls their buttons bind.

#include "scenes/ComponentReaders.h"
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

namespace {

using Json = nlohmann::ordered_json;

std::vector<Language> ReadLanguages(ComponentFields& f) {
    std::vector<Language> out;
    const Json* list = f.Take("languages");
    if (!list) return out;
    if (!list->is_array()) throw ContentError("\"languages\" must be an array of {name, code, flag}");
    for (const Json& entry : *list) {
        ComponentFields e(entry);
        Language l;
        e.Read("name", l.name);
        e.Read("code", l.code);
        e.Read("flag", l.flag);
        e.CheckAllUsed();
        if (l.code.empty() || l.name.empty()) throw ContentError("a language needs a \"name\" and a \"code\"");
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace

std::shared_ptr<AnimatorController> ReadPanelController(ComponentFields& f, float closeSeconds, bool closeIsTrigger) {
    float openSeconds = 0.2f;
    f.Read("openSeconds", openSeconds);
    f.Read("closeSeconds", closeSeconds);
    if (!(openSeconds > 0) || !(closeSeconds > 0)) throw ContentError("the popup's animation times must be above 0");
    return AnimatorController::Panel(openSeconds, closeSeconds, closeIsTrigger);
}

void RegisterUiReaders(ReaderContext& context) {
    RegisterReader<FontChanger>(context, "FontChanger", [](FontChanger& c, ComponentFields& f, ReaderContext&, SceneObject&) {
        c.normalFonts = f.Texts("normalFonts");
        c.chineseFonts = f.Texts("chineseFonts");
        c.russianFonts = f.Texts("russianFonts");
        if (c.chineseFonts.size() != c.normalFonts.size() || c.russianFonts.size() != c.normalFonts.size())
            throw ContentError("FontChanger: the three font lists must be equally long");
    });
    // Every label already has one (the Label reader gives it); this sets its fields.
    context.registry.Register("Translator", [&context](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        Translator* t = o.GetComponent<Translator>();
        if (!t) t = o.AddComponent<Translator>();
        f.Read("textValue", t->textValue);
        f.Read("bounce", t->bounce);
        f.Read("shake", t->shake);
        context.links.Component(t->textField, f, "textField", o);
        f.CheckAllUsed();
    });
    RegisterReader<MenuSettings>(context, "MenuSettings", [](MenuSettings& m, ComponentFields& f, ReaderContext& c, SceneObject& o) {
        c.links.Object(m.checkMarkSound, f, "checkMarkSound", o);
        c.links.Object(m.checkMarkMusic, f, "checkMarkMusic", o);
        c.links.Object(m.checkMarkPerformance, f, "checkMarkPerformance", o);
        c.links.Object(m.checkMarkFullscreen, f, "checkMarkFullscreen", o);
        c.links.Component(m.dropdown, f, "dropdown", o);
        c.links.Component(m.transferText, f, "transferText", o);
        m.languages = ReadLanguages(f);
    });
    RegisterReader<ClosePopup>(context, "ClosePopup", [](ClosePopup& p, ComponentFields& f, ReaderContext&, SceneObject&) {
        f.Read("timeToWait", p.timeToWait);
        f.Read("isSideMenu", p.isSideMenu);
        if (!(p.timeToWait >= 0)) throw ContentError("ClosePopup: timeToWait must not be negative");
    });
    // A popup's own animator: "Open", then "Shown" until the trigger "Close" plays "Closing", whose
    // end hides the popup.
    RegisterReader<Animator>(context, "PopupAnimation", [](Animator& a, ComponentFields& f, ReaderContext&, SceneObject&) {
        a.SetController(ReadPanelController(f, 0.25f, true));
    });
    RegisterReader<CloseAnimation>(context, "CloseAnimation", [](CloseAnimation&, ComponentFields&, ReaderContext&, SceneObject&) {});
    RegisterReader<InfoPopup>(context, "InfoPopup", [](InfoPopup&, ComponentFields&, ReaderContext&, SceneObject&) {});
    RegisterReader<PopupTurns>(context, "PopupTurns", [](PopupTurns&, ComponentFields&, ReaderContext&, SceneObject&) {});
    RegisterReader<PauseMenu>(context, "PauseMenu", [](PauseMenu& p, ComponentFields& f, ReaderContext& c, SceneObject& o) {
        c.links.Object(p.overlay, f, "overlay", o);
    });
    RegisterReader<NotchSupport>(context, "NotchSupport", [](NotchSupport&, ComponentFields&, ReaderContext&, SceneObject&) {});

    SceneActions& actions = context.actions;
    actions.Register<MenuSettings>("MenuSettings.ExportSave", [](MenuSettings& m, const Json&) { m.ExportSave(); });
    actions.Register<MenuSettings>("MenuSettings.ImportSave", [](MenuSettings& m, const Json&) { m.ImportSave(); });
    actions.Register<MenuSettings>("MenuSettings.ToggleSound", [](MenuSettings& m, const Json&) { m.ToggleSound(); });
    actions.Register<MenuSettings>("MenuSettings.ToggleMusic", [](MenuSettings& m, const Json&) { m.ToggleMusic(); });
    actions.Register<MenuSettings>("MenuSettings.TogglePerformance",
                                   [](MenuSettings& m, const Json&) { m.TogglePerformance(); });
    actions.Register<MenuSettings>("MenuSettings.ToggleFullscreen",
                                   [](MenuSettings& m, const Json&) { m.ToggleFullscreen(); });
    actions.Register<ClosePopup>("ClosePopup.Close", [](ClosePopup& p, const Json&) { p.Close(); });
    actions.Register<CloseAnimation>("CloseAnimation.Close", [](CloseAnimation& a, const Json&) { a.Close(); });
    actions.Register<InfoPopup>("InfoPopup.OpenPopup", [](InfoPopup& p, const Json&) { p.OpenPopup(); });
    actions.Register<PauseMenu>("PauseMenu.Resume", [](PauseMenu& p, const Json&) { p.Resume(); });
}

}  // namespace qm
