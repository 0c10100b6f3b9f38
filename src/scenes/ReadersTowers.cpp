/*
 * Turns JSON entries for towers, bullets, muzzle flashes and tower animators into components on
 * scene objects. A shared helper adds the component, lets a short callback fill it and then checks
 * that no field was left unread, so a callback must take every field it allows. The animator is
 * registered by hand instead, because its controller has to be known before the component is made.
 */
#include "scenes/ComponentReaders.h"
#include "towers/Bullet.h"
#include "towers/MuzzleFlash.h"
#include "towers/Tower.h"
#include "towers/TowerAnimations.h"

#include "engine/Animator.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// T is named by the caller and Read is deduced from the lambda. The callback is captured by value
// because the registry calls it after Add has returned.
template <typename T, typename Read>
void Add(ReaderContext& context, const char* type, Read read) {
    context.registry.Register(type, [read](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        read(*o.AddComponent<T>(), f);
        f.CheckAllUsed();
    });
}

}  // namespace

void RegisterTowerReaders(ReaderContext& context) {
    // The tower's parts are named by child path; every copy looks them up when it wakes.
    Add<Tower>(context, "Tower", [](Tower& t, ComponentFields& f) {
        f.Read("shootStart", t.shootStartPath);
        f.Read("refillAnimator", t.refillAnimatorPath);
        f.Read("shootRange", t.shootRangePath);
        f.Read("progressBar", t.progressBarPath);
        f.Read("levelsPath", t.levelsPath);
        f.Read("building", t.buildingPath);
        f.Read("buildingOver", t.buildingOverPath);
        f.Read("floorCollider", t.floorColliderPath);
        // Without the field the tower keeps the colours it starts with. With it the list is
        // cleared first, so that index 0 is ammunition and index 1 building; further colours are
        // kept too.
        if (const Json* colors = f.Take("fillColors")) {
            if (!colors->is_array() || colors->size() < 2)
                throw ContentError(
                    "\"fillColors\" must list at least two colours: ammunition, then building");
            t.fillColors.clear();
            for (const Json& c : *colors) t.fillColors.push_back(ComponentFields::ToColor(c, "fillColors"));
        }
        f.Read("baseRof", t.baseRof);
        f.Read("baseSpeed", t.baseSpeed);
        f.Read("baseRange", t.baseRange);
        f.Read("baseBullets", t.baseBullets);
    });
    Add<Bullet>(context, "Bullet", [](Bullet&, ComponentFields&) {});
    Add<MuzzleFlash>(context, "MuzzleFlash", [](MuzzleFlash& m, ComponentFields& f) {
        f.Read("flashPath", m.flashPath);
        f.Read("showEvent", m.showEvent);
        f.Read("hideEvent", m.hideEvent);
    });
    context.registry.Register("TowerAnimator", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        std::string name;
        f.Read("controller", name);
        // A name without a controller gives null and is refused before the Animator is added.
        auto controller = TowerAnimations::Controller(name);
        if (!controller)
            throw ContentError("\"controller\" must be " + std::string(TowerAnimations::kGun) + " or " +
                               std::string(TowerAnimations::kRefill) + ", found \"" + name + "\"");
        f.CheckAllUsed();
        o.AddComponent<Animator>(controller);
    });
}

}  // namespace qm
