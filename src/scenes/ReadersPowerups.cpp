// Readers of the powerup bars, their cells, the unlock dialog and the nuke blast, and the calls
// their buttons bind.

#include "progression/NukeExplosion.h"
#include "progression/PowerupCell.h"
#include "progression/PowerupDetail.h"
#include "progression/PowerupIdle.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "scenes/ComponentReaders.h"

#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// Reads the bar by hand instead of through a shared wrapper, so it must add the component and call
// CheckAllUsed itself, the latter after its last key.
void ReadPowerups(SceneObject& o, const Json& json, SceneLinks& links) {
    ComponentFields f(json);
    Powerups& bar = *o.AddComponent<Powerups>();
    links.Template(bar.powerupTemplate, f, "powerupTemplate", o);
    bar.icons = f.Texts("icons");
    // The pictures are told apart by position, in the order the message gives. Three entries are
    // refused, while a fifth is accepted and kept.
    if (bar.icons.size() < 4) throw ContentError("\"icons\" needs 4 pictures: emp, frenzy, drums, nuke");
    f.CheckAllUsed();
}

// Each link names the field to fill, its key and the owner o. Component is used where the field
// refers to a component, Object where it refers to a whole scene object.
void ReadPowerupDetail(SceneObject& o, const Json& json, SceneLinks& links) {
    ComponentFields f(json);
    PowerupDetail& d = *o.AddComponent<PowerupDetail>();
    links.Component(d.textTitle, f, "textTitle", o);
    links.Component(d.textDesc, f, "textDesc", o);
    links.Component(d.textCost, f, "textCost", o);
    links.Component(d.textCooldown, f, "textCooldown", o);
    links.Component(d.textDuration, f, "textDuration", o);
    links.Object(d.buttonUnlock, f, "buttonUnlock", o);
    links.Component(d.icon, f, "icon", o);
    links.Object(d.duration, f, "duration", o);
    f.CheckAllUsed();
}

}  // namespace

void RegisterPowerupReaders(ReaderContext& context) {
    // The lambdas below capture this reference by reference, which binds them to context.links and
    // not to the local name. They stay valid after this function returns, for as long as the
    // context lives.
    SceneLinks& links = context.links;
    ComponentRegistry& registry = context.registry;
    registry.Register("Powerups", [&links](SceneObject& o, const Json& json) { ReadPowerups(o, json, links); });
    registry.Register("PowerupsIdle", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        PowerupsIdle& bar = *o.AddComponent<PowerupsIdle>();
        links.Template(bar.powerupTemplate, f, "powerupTemplate", o);
        f.CheckAllUsed();
    });
    // The cells find their parts by the child names of their template.
    registry.Register("PowerupCell", [](SceneObject& o, const Json& json) {
        // No key is read, so this component's JSON has no settings to offer. The check runs before
        // the component is added.
        ComponentFields(json).CheckAllUsed();
        o.AddComponent<PowerupCell>();
    });
    registry.Register("PowerupIdle", [](SceneObject& o, const Json& json) {
        ComponentFields(json).CheckAllUsed();
        o.AddComponent<PowerupIdle>();
    });
    registry.Register("PowerupDetail", [&links](SceneObject& o, const Json& json) { ReadPowerupDetail(o, json, links); });
    registry.Register("NukeExplosion", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        NukeExplosion& e = *o.AddComponent<NukeExplosion>();
        f.Read("lifetime", e.lifetime);
        f.Read("startScale", e.startScale);
        f.Read("endScale", e.endScale);
        // Checked on the component after reading, so it covers the built-in lifetime as well as
        // one from the JSON. The negated form refuses NaN too.
        if (!(e.lifetime > 0)) throw ContentError("NukeExplosion: lifetime must be above 0");
        f.CheckAllUsed();
    });

    // The string is the name a button's "call" must give; the JSON argument is ignored.
    context.actions.Register<PowerupDetail>("PowerupDetail.Buy", [](PowerupDetail& d, const Json&) { d.Buy(); });
}

}  // namespace qm
