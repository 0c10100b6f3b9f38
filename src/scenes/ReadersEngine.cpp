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
#include "ui/Translator.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

void ReadCollider(Collider2D& c, ComponentFields& f) {
    f.Read("offset", c.offset);
    f.Read("isTrigger", c.isTrigger);
    bool enabled = true;
    f.Read("enabled", enabled);
    c.SetEnabled(enabled);
}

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
    s.points = ReadPoints(f, "points");
    f.Read("outlineColor", s.outlineColor);
    f.Read("outlineWidth", s.outlineWidth);
    f.Read("pivot", s.pivot);
    f.CheckAllUsed();
    return s;
}

namespace {

LayerMask ReadMask(ComponentFields& f, const char* key, LayerMask fallback) {
    const Json* value = f.Take(key);
    if (!value) return fallback;
    if (!value->is_array()) throw ContentError(std::string("\"") + key + "\" must be an array of layer names");
    LayerMask mask;
    for (const Json& name : *value) {
        const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) throw ContentError(std::string("\"") + key + "\": no layer named " + name.dump());
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

void ReadGraphic(UIGraphic& g, ComponentFields& f) {
    f.Read("color", g.color);
    f.Read("raycastTarget", g.raycastTarget);
}

void ReadSelectable(Selectable& s, ComponentFields& f) {
    f.Read("normalColor", s.normalColor);
    f.Read("pressedColor", s.pressedColor);
    f.Read("disabledColor", s.disabledColor);
    f.Read("targetGraphicPath", s.targetGraphicPath);
    bool interactable = true;
    f.Read("interactable", interactable);
    s.SetInteractable(interactable);
}

void ReadAlignment(ComponentFields& f, const char* key, Alignment& out) {
    f.ReadEnum(key, out,
               {{"UpperLeft", Alignment::UpperLeft},
                {"UpperCenter", Alignment::UpperCenter},
                {"UpperRight", Alignment::UpperRight},
                {"MiddleLeft", Alignment::MiddleLeft},
                {"MiddleCenter", Alignment::MiddleCenter},
                {"MiddleRight", Alignment::MiddleRight},
                {"LowerLeft", Alignment::LowerLeft},
                {"LowerCenter", Alignment::LowerCenter},
                {"LowerRight", Alignment::LowerRight}});
}

void ReadLayoutGroup(LayoutGroup& g, ComponentFields& f) {
    if (const Json* p = f.Take("padding")) {
        // [left, right, top, bottom]
        if (!p->is_array() || p->size() != 4) throw ContentError("\"padding\" must be [left, right, top, bottom]");
        g.padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
    }
    ReadAlignment(f, "childAlignment", g.childAlignment);
}

/// onClick entries: [{ "target": PATH, "call": NAME, "argument": VALUE }]. Bound once the target is built.
void BindClicks(Button& button, ComponentFields& f, ReaderContext& context) {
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
        const SceneActions::Action* action = context.actions.Find(*call);
        if (!action) throw ContentError("onClick: no call named \"" + *call + "\"");
        const Json* given = e.Take("argument");
        Json argument = given ? *given : Json();
        e.CheckAllUsed();
        Handle<Button> handle(&button);
        const std::string name = *call;
        // The action table lives only while the scene is built: the listener keeps its own copy.
        context.links.WhenBuilt(*target, owner, "onClick", [handle, act = *action, argument, name](SceneObject& t) {
            if (!act.accepts(t)) throw ContentError("onClick: '" + t.Path() + "' cannot take " + name);
            ObjectRef targetRef(&t);
            handle->onClick.AddListener([targetRef, call = act.call, argument] {
                if (SceneObject* o = targetRef.Get()) call(*o, argument);
            });
        });
    }
}

template <typename T>
using ReaderOf = void (*)(T&, ComponentFields&, ReaderContext&);

template <typename T>
void Add(ReaderContext& context, const char* type, ReaderOf<T> read) {
    context.registry.Register(type, [&context, read](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        read(*o.AddComponent<T>(), f, context);
        f.CheckAllUsed();
    });
}

}  // namespace

void RegisterEngineReaders(ReaderContext& context) {
    // A banner that hides itself a while after it is shown: one state whose end deactivates the object.
    Add<Animator>(context, "ShowFor", [](Animator& a, ComponentFields& f, ReaderContext&) {
        float seconds = 2.5f;
        f.Read("seconds", seconds);
        if (!(seconds > 0)) throw ContentError("ShowFor: seconds must be above 0");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Shown", seconds, false, true);
        controller->SetDefaultState("Shown");
        a.SetController(std::move(controller));
    });
    Add<Camera>(context, "Camera", [](Camera& c, ComponentFields& f, ReaderContext&) {
        f.Read("orthographicSize", c.orthographicSize);
        f.Read("backgroundColor", c.backgroundColor);
        c.eventMask = ReadMask(f, "eventMask", c.eventMask);
    });
    Add<CameraPanZoom>(context, "CameraPanZoom", [](CameraPanZoom& c, ComponentFields& f, ReaderContext&) {
        f.Read("dragEnabled", c.dragEnabled);
        f.Read("zoomEnabled", c.zoomEnabled);
        f.Read("minOrthographicSize", c.minOrthographicSize);
        f.Read("maxOrthographicSize", c.maxOrthographicSize);
        f.Read("boundsMin", c.boundsMin);
        f.Read("frameMin", c.frameMin);
        f.Read("frameMax", c.frameMax);
        f.Read("frameMarginTop", c.frameMarginTop);
        f.Read("frameMarginBottom", c.frameMarginBottom);
        f.Read("boundsMax", c.boundsMax);
        f.Read("zoomStep", c.zoomStep);
    });
    Add<SpriteRenderer>(context, "SpriteRenderer", [](SpriteRenderer& r, ComponentFields& f, ReaderContext&) {
        if (const Json* s = f.Take("sprite")) r.sprite = ReadSprite(*s);
        f.Read("color", r.color);
        f.Read("flipX", r.flipX);
        f.Read("flipY", r.flipY);
        f.Read("sortingOrder", r.sortingOrder);
    });
    Add<ParticleEffect>(context, "ParticleEffect", [](ParticleEffect& p, ComponentFields& f, ReaderContext&) {
        f.Read("count", p.count);
        f.Read("color", p.color);
        f.Read("endColor", p.endColor);
        f.Read("speed", p.speed);
        f.Read("speedSpread", p.speedSpread);
        f.Read("lifetime", p.lifetime);
        f.Read("size", p.size);
        f.Read("endSize", p.endSize);
        f.Read("gravity", p.gravity);
        f.Read("direction", p.direction);
        f.Read("spreadAngle", p.spreadAngle);
        f.Read("playOnEnable", p.playOnEnable);
        f.Read("seed", p.seed);
        f.Read("sortingOrder", p.sortingOrder);
    });
    Add<BoxCollider2D>(context, "BoxCollider2D", [](BoxCollider2D& c, ComponentFields& f, ReaderContext&) {
        ReadCollider(c, f);
        f.Read("size", c.size);
    });
    Add<CircleCollider2D>(context, "CircleCollider2D", [](CircleCollider2D& c, ComponentFields& f, ReaderContext&) {
        ReadCollider(c, f);
        f.Read("radius", c.radius);
    });
    Add<PolygonCollider2D>(context, "PolygonCollider2D",
                           [](PolygonCollider2D& c, ComponentFields& f, ReaderContext&) {
                               ReadCollider(c, f);
                               c.points = ReadPoints(f, "points");
                               if (c.points.size() < 3) throw ContentError("a polygon needs at least 3 points");
                           });
    Add<PopupStack>(context, "PopupStack", [](PopupStack&, ComponentFields&, ReaderContext&) {});
    Add<Popup>(context, "Popup", [](Popup& p, ComponentFields& f, ReaderContext&) {
        f.Read("modal", p.modal);
        f.Read("closer", p.closer);
    });
    Add<Canvas>(context, "Canvas", [](Canvas& c, ComponentFields& f, ReaderContext&) {
        f.Read("referenceResolution", c.referenceResolution);
        f.Read("sortingOrder", c.sortingOrder);
        f.Read("overrideSorting", c.overrideSorting);
    });
    Add<UIRect>(context, "UIRect", [](UIRect& r, ComponentFields& f, ReaderContext&) {
        bool stretch = false;
        f.Read("stretch", stretch);
        if (stretch) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
        }
        f.Read("anchorMin", r.anchorMin);
        f.Read("anchorMax", r.anchorMax);
        if (f.Take("anchor")) {
            // One point for both anchors: the element keeps its size.
            f.Read("anchor", r.anchorMin);
            r.anchorMax = r.anchorMin;
        }
        f.Read("pivot", r.pivot);
        f.Read("anchoredPosition", r.anchoredPosition);
        f.Read("sizeDelta", r.sizeDelta);
        f.Read("ignoreLayout", r.ignoreLayout);
    });
    Add<Image>(context, "Image", [](Image& i, ComponentFields& f, ReaderContext&) {
        ReadGraphic(i, f);
        f.Read("sprite", i.sprite);
        f.ReadEnum("shape", i.shape,
                   {{"Rectangle", ImageShape::Rectangle},
                    {"RoundedRectangle", ImageShape::RoundedRectangle},
                    {"Circle", ImageShape::Circle}});
        f.ReadEnum("fillMethod", i.fillMethod,
                   {{"Horizontal", FillMethod::Horizontal},
                    {"Vertical", FillMethod::Vertical},
                    {"Radial360", FillMethod::Radial360}});
        f.Read("fillOrigin", i.fillOrigin);
        f.Read("fillClockwise", i.fillClockwise);
        float fill = 1;
        f.Read("fillAmount", fill);
        i.SetFillAmount(fill);
    });
    Add<Label>(context, "Label", [](Label& l, ComponentFields& f, ReaderContext&) {
        ReadGraphic(l, f);
        f.Read("fontSize", l.fontSize);
        ReadAlignment(f, "alignment", l.alignment);
        f.Read("font", l.font);
        f.Read("richText", l.richText);
        f.Read("wordWrap", l.wordWrap);
        std::string text;
        f.Read("text", text);
        // Every label gets its text's translation and its language's font; a text that is no key
        // (a number the code writes over) leaves the translator to switch the font only.
        Translator* translator = l.gameObject().AddComponent<Translator>();
        if (Translator::IsKey(text)) translator->textValue = text;
        l.SetText(std::move(text));
    });
    Add<Dropdown>(context, "Dropdown", [](Dropdown& d, ComponentFields& f, ReaderContext&) {
        ReadSelectable(d, f);
        f.Read("captionTextPath", d.captionTextPath);
        f.Read("captionImagePath", d.captionImagePath);
        f.Read("rowHeight", d.rowHeight);
        f.Read("listColor", d.listColor);
        f.Read("rowColor", d.rowColor);
        f.Read("selectedRowColor", d.selectedRowColor);
        f.Read("textColor", d.textColor);
        f.Read("fontSize", d.fontSize);
        f.Read("font", d.font);
    });
    Add<Button>(context, "Button", [](Button& b, ComponentFields& f, ReaderContext& c) {
        ReadSelectable(b, f);
        BindClicks(b, f, c);
    });
    Add<Toggle>(context, "Toggle", [](Toggle& t, ComponentFields& f, ReaderContext&) {
        ReadSelectable(t, f);
        f.Read("graphicPath", t.graphicPath);
        bool on = false;
        f.Read("isOn", on);
        t.SetIsOnWithoutNotify(on);
    });
    Add<VerticalLayoutGroup>(context, "VerticalLayoutGroup",
                             [](VerticalLayoutGroup& g, ComponentFields& f, ReaderContext&) {
                                 ReadLayoutGroup(g, f);
                                 f.Read("spacing", g.spacing);
                                 f.Read("childControlWidth", g.childControlWidth);
                             });
    Add<GridLayoutGroup>(context, "GridLayoutGroup", [](GridLayoutGroup& g, ComponentFields& f, ReaderContext&) {
        ReadLayoutGroup(g, f);
        f.Read("cellSize", g.cellSize);
        f.Read("spacing", g.spacing);
        f.ReadEnum("constraint", g.constraint,
                   {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
        f.Read("constraintCount", g.constraintCount);
    });
}

}  // namespace qm
