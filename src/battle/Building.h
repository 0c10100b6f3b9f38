#pragma once
// A placed building: a tower or the production building, a child of the controller's building
// container. It holds the level and takes the player's presses: a tower is picked up, dragged, and
// dropped to move, merge, swap or go back to its slot.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

#include <string>

namespace qm {

class BuildingSlot;
class Label;

class Building : public ComponentOf<Building>, public PointerHandler {
public:
    /// How long the merge effect stays shown, in seconds of game time.
    static constexpr float kParticleSeconds = 5;

    // Scene references, found under the building by these paths on every copy (Awake). The radius
    // marks fall back to the children "BlockRadius" and "MergeRadius".
    std::string spritesPath = "Sprites";
    std::string particleMergePath = "ParticleMerge";
    std::string textNamePath = "Canvas/Badge/Level";
    std::string blockRadiusPath = "BlockRadius";
    std::string mergeRadiusPath = "MergeRadius";

    bool isDeleting = false;
    ObjectRef sprites;
    ObjectRef particleMerge;
    std::string nodeType;
    int nodeLevel = 1;
    float rangeBuild = 1;
    bool canDrag = false;
    bool drag = false;
    float offsetX = 0;
    float offsetY = 0;
    ObjectRef blockRadius;
    ObjectRef mergeRadius;
    Handle<Label> textName;
    ObjectRef upgradableNode;
    Handle<Building> switchableNode;
    Handle<BuildingSlot> buildingSlot;
    Handle<BuildingSlot> newBuildingSlot;

    /// The parts are named by child path; every copy looks them up when it wakes.
    template <typename V>
    static void Fields(V& v) {
        v.Value("nodeType", &Building::nodeType);
        v.Value("nodeLevel", &Building::nodeLevel);
        v.Value("rangeBuild", &Building::rangeBuild);
        v.Value("canDrag", &Building::canDrag);
        v.Value("sprites", &Building::spritesPath);
        v.Value("particleMerge", &Building::particleMergePath);
        v.Value("textName", &Building::textNamePath);
        v.Value("blockRadius", &Building::blockRadiusPath);
        v.Value("mergeRadius", &Building::mergeRadiusPath);
    }

    void UpgradeLevel(int level, bool playParticle);
    void UpgradeTower(bool playParticle);
    void UpdateName();
    void SetRangeRadius();
    void CheckDirection();
    void PlayParticles();
    void DisableParticleMerge();
    void SetBlockRadius(bool active);
    void SetMergeRadius(bool active);
    /// The crafter's tap: opens the upgrade menu, except in the tutorial's first steps.
    void OpenUpgradeMenu();

    /// Puts the building on its slot: the slot's position plus one unit up.
    void PlaceOn(const BuildingSlot& slot);

    void Awake() override;
    void Start() override;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    /// A tap (no drag) on the crafter is its tap control.
    void OnPointerClick(const PointerEvent& e) override;
    /// A press that began over the UI is ignored, but its release must still put the building back.
    bool ReceivesPointerUnderUI() const override { return true; }

private:
    void ResolveReferences();
    void ClearDropCandidates();
    void FindDropCandidate(Vec2 pointerWorld);
    void Merge(Building& survivor);
    void Swap(Building& other);
    void ReturnToSlot();

    Vec3 pressPosition_{};  // where a building without a slot goes back to
};

}  // namespace qm
