/*
 * Lets scene content build towers, bullets and muzzle flashes from their field tables, and gives
 * an object a tower animator chosen by name.
 */
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "towers/Bullet.h"
#include "towers/MuzzleFlash.h"
#include "towers/Tower.h"
#include "towers/TowerAnimations.h"

#include "engine/Animator.h"

namespace qm {

void RegisterTowerReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;
    RegisterFieldReader<Tower>(registry, links, "Tower");
    RegisterFieldReader<Bullet>(registry, links, "Bullet");
    RegisterFieldReader<MuzzleFlash>(registry, links, "MuzzleFlash");
    // A recipe rather than a component's fields: the animator of the tower's gun or refill clips.
    registry.Register("TowerAnimator", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        std::string name;
        // A missing "controller" leaves the name empty, and that goes through the same lookup as
        // any other name.
        f.Read("controller", name);
        f.CheckAllUsed();
        auto controller = TowerAnimations::Controller(name);
        // Null means the name matches no controller. Stopping here keeps an animator without clips
        // off the object, and the message lists the two accepted names beside the one found.
        if (!controller)
            throw ContentError("\"controller\" must be " + std::string(TowerAnimations::kGun) + " or " +
                               std::string(TowerAnimations::kRefill) + ", found \"" + name + "\"");
        o.AddComponent<Animator>(controller);
    });
}

}  // namespace qm
