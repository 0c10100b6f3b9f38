/*
 * Turns the JSON descriptions of engine components into live components on scene objects.
 * RegisterEngineReaders files one reader under each type name, and the scene builder later hands
 * that reader an object and its JSON. Plain components are filled from their field tables, while a
 * few readers add steps or build an animator instead. A click's target may not exist yet when its
 * button is read, so that half of the binding waits in the shared SceneLinks. The call's name is
 * looked up at once, so the subsystems must register their actions before a scene is built.
 */
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Canvas.h"
#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "engine/CircleCollider2D.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/PolygonCollider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/UIRect.h"
#include "engine/VerticalLayoutGroup.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "ui/Translator.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// A missing key gives an empty list, while a key with any other value than an array is an error.
// The key is passed on to ToVec2 for each point, together with the point itself.
std::vector<Vec2> ReadPoints(ComponentFields& f, const char* key) {
    std::vector<Vec2> points;
    if (const Json* list = f.Take(key)) {
        if (!list->is_array()) throw ContentError(std::string("\"") + key + "\" must be an array of [x, y]");
        for (const Json& p : *list) points.push_back(ComponentFields::ToVec2(p, key));
    }
    return points;
}

}  // namespace

Sprite ReadSprite(const nlohmann::ordered_json& json) {
    ComponentFields f(json);
    Sprite s;
    // Content that leaves out "kind" gets a plain rectangle, so the default has to be in place
    // before the enum is read.
    s.kind = Sprite::Kind::Rectangle;
    f.ReadEnum("kind", s.kind,
               {{"None", Sprite::Kind::None},
                {"Image", Sprite::Kind::Image},
                {"Rectangle", Sprite::Kind::Rectangle},
                {"Circle", Sprite::Kind::Circle},
                {"RoundedRect", Sprite::Kind::RoundedRect},
                {"Polygon", Sprite::Kind::Polygon}});
    f.Read("image", s.image);
    f.Read("size", s.size);
    f.Read("color", s.color);
    f.Read("cornerRadius", s.cornerRadius);
    // Assigned whether or not the key is present: a sprite without "points" ends with an empty
    // list. The shape is not checked against the kind here.
    s.points = ReadPoints(f, "points");
    f.Read("outlineColor", s.outlineColor);
    f.Read("outlineWidth", s.outlineWidth);
    f.Read("pivot", s.pivot);
    // Has to follow the last read, because a key not yet taken by then counts as unknown. A new
    // sprite field needs its read above this line.
    f.CheckAllUsed();
    return s;
}

// Joins the named layers into one mask. Names that stand for layers 3 and 5 give the union of
// Of(3) and Of(5); an empty array gives the default mask, and naming a layer twice changes
// nothing.
LayerMask ReadLayerMask(const nlohmann::ordered_json& value, const char* key) {
    if (!value.is_array()) throw ContentError(std::string("\"") + key + "\" must be an array of layer names");
    LayerMask mask;
    for (const Json& name : value) {
        // An entry that is no string takes the same -1 as an unknown name, so both end in the one
        // error below, which prints the entry as it is written in the content.
        const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) throw ContentError(std::string("\"") + key + "\": no layer named " + name.dump());
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

namespace {

// Padding is written [left, right, top, bottom], a form only layout groups have.
void ReadPadding(LayoutGroup& g, ComponentFields& f, SceneObject&) {
    if (const Json* p = f.Take("padding")) {
        // Exactly four entries are required, so a single number or a pair is refused instead of
        // being spread over the sides. An entry that is no number makes get throw a JSON
        // exception, which the scene builder turns into a ContentError with the component's path.
        if (!p->is_array() || p->size() != 4) throw ContentError("\"padding\" must be [left, right, top, bottom]");
        g.padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
    }
}

/// onClick entries: [{ "target": PATH, "call": NAME, "argument": VALUE }]. Bound once the target is built.
void BindClicks(Button& button, ComponentFields& f, ReaderContext& context) {
    // Taking the key marks it as used even when its value turns out to be wrong. A button without
    // "onClick" leaves here, ahead of the template check, so template buttons are fine as long as
    // they list no calls.
    const Json* list = f.Take("onClick");
    if (!list) return;
    if (!list->is_array()) throw ContentError("\"onClick\" must be an array of calls");
    SceneObject& owner = button.gameObject();
    // A copy of a template starts without handlers: template buttons are bound by their code.
    if (owner.IsTemplate()) throw ContentError("\"onClick\" on a template: bind it where the copy is made");
    for (const Json& entry : *list) {
        ComponentFields e(entry);
        const std::string* target = e.Text("target");
        const std::string* call = e.Text("call");
        if (!target || !call) throw ContentError("an onClick entry needs \"target\" and \"call\"");
        // Looked up while the button is read, so a misspelt call stops the build instead of
        // failing at the click.
        const SceneActions::Action* action = context.actions.Find(*call);
        if (!action) throw ContentError("onClick: no call named \"" + *call + "\"");
        const Json* given = e.Take("argument");
        // An entry without "argument" passes a null JSON value. Calls that need a value must test
        // its type, as those in the store and wall readers do.
        Json argument = given ? *given : Json();
        e.CheckAllUsed();
        // The listener is bound later, so it holds a handle to the button and copies of the name
        // and argument, not references to this loop's locals.
        Handle<Button> handle(&button);
        const std::string name = *call;
        // The action table lives only while the scene is built: the listener keeps its own copy.
        context.links.WhenBuilt(*target, owner, "onClick", [handle, act = *action, argument, name](SceneObject& t) {
            // Tested once the target is built, because its components decide whether it can take
            // the call. A target without the needed component is a content error here, not a
            // silent click later.
            if (!act.accepts(t)) throw ContentError("onClick: '" + t.Path() + "' cannot take " + name);
            ObjectRef targetRef(&t);
            handle->onClick.AddListener([targetRef, call = act.call, argument] {
                // The target may be gone by the time of the click. The reference then gives null
                // and the click does nothing.
                if (SceneObject* o = targetRef.Get()) call(*o, argument);
            });
        });
    }
}

}  // namespace

void RegisterEngineReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;
    // A recipe rather than a component's fields: a banner that hides itself a while after it is
    // shown, one state whose end deactivates the object.
    registry.Register("ShowFor", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        float seconds = 2.5f;
        f.Read("seconds", seconds);
        f.CheckAllUsed();
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // times. It runs before the animator is added, so a bad value leaves the object without
        // one.
        if (!(seconds > 0)) throw ContentError("ShowFor: seconds must be above 0");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Shown", seconds, false, true);
        controller->SetDefaultState("Shown");
        o.AddComponent<Animator>()->SetController(std::move(controller));
    });
    RegisterFieldReader<Camera>(registry, links, "Camera");
    RegisterFieldReader<CameraPanZoom>(registry, links, "CameraPanZoom");
    RegisterFieldReader<SpriteRenderer>(registry, links, "SpriteRenderer");
    RegisterFieldReader<ParticleEffect>(registry, links, "ParticleEffect");
    RegisterFieldReader<BoxCollider2D>(registry, links, "BoxCollider2D");
    RegisterFieldReader<CircleCollider2D>(registry, links, "CircleCollider2D");
    RegisterFieldReader<PolygonCollider2D>(registry, links, "PolygonCollider2D");
    RegisterFieldReader<PopupStack>(registry, links, "PopupStack");
    RegisterFieldReader<Popup>(registry, links, "Popup");
    RegisterFieldReader<Canvas>(registry, links, "Canvas");
    // "stretch" comes before the table (its fields may refine it), "anchor" after (it sets both).
    registry.Register("UIRect", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        UIRect& r = *o.AddComponent<UIRect>();
        bool stretch = false;
        f.Read("stretch", stretch);
        // Anchors at the two opposite corners with no size difference make the rectangle fill its
        // parent. The table read below can then change single values, for example a sizeDelta that
        // insets it.
        if (stretch) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
        }
        ReadFields(r, f, links, o);
        // The point is read into anchorMin and copied to anchorMax, so [0.5, 0.5] puts both
        // anchors in the middle. It overrides the corners that "stretch" set.
        f.Read("anchor", r.anchorMin);
        if (f.Take("anchor")) r.anchorMax = r.anchorMin;
        f.CheckAllUsed();
    });
    RegisterFieldReader<Image>(registry, links, "Image");
    // Every label gets its text's translation and its language's font; a text that is no key (a
    // number the code writes over) leaves the translator to switch the font only.
    RegisterFieldReader<Label>(registry, links, "Label", [](Label& l, ComponentFields& f, SceneObject& o) {
        // The text is read here and not by the field table, because it decides two things: what
        // the label shows and whether the translator gets a key.
        std::string text;
        f.Read("text", text);
        Translator* translator = o.AddComponent<Translator>();
        // Must come before SetText, which is given the string by move and may leave it empty.
        if (Translator::IsKey(text)) translator->textValue = text;
        l.SetText(std::move(text));
    });
    RegisterFieldReader<Dropdown>(registry, links, "Dropdown");
    // The context is captured by reference and used when a button is read, so it must outlive the
    // registry's use of this reader.
    RegisterFieldReader<Button>(registry, links, "Button", [&context](Button& b, ComponentFields& f, SceneObject&) {
        BindClicks(b, f, context);
    });
    RegisterFieldReader<Toggle>(registry, links, "Toggle");
    RegisterFieldReader<VerticalLayoutGroup>(registry, links, "VerticalLayoutGroup", ReadPadding);
    RegisterFieldReader<GridLayoutGroup>(registry, links, "GridLayoutGroup", ReadPadding);
}

}  // namespace qm
