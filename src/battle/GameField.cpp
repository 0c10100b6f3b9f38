// The building field: spawning buildings, slots, the merge rules and the radius marks.

#include "state/DataManager.h"
#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "towers/Tower.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <climits>

namespace qm {
namespace {

// These are compared with nodeType case-sensitively, unlike in UpgradeNodes, which lowers the
// building's kind first.
constexpr const char* kTower = "Tower";
constexpr const char* kCrafter = "Crafter";

/// Buildings of the container that scans look at: those not being removed.
template <typename Visit>
void ForEachNode(const ObjectRef& container, Visit visit) {
    const SceneObject* parent = container.Get();
    if (!parent) return;
    // The count and the child are read again at each step, so no iterator is held across a visit.
    for (size_t i = 0; i < parent->childCount(); ++i) {
        SceneObject* child = parent->GetChild(i);
        if (!child || child->IsBeingDestroyed()) continue;
        Building* node = child->GetComponent<Building>();
        if (node && !node->isDeleting) visit(*child, *node);
    }
}

/// The level new towers start at, and the minimum of every tower.
int StartLevel(const World& world) {
    const DataManager* dm = world.Single<DataManager>();
    const Upgrade* upgrade = dm ? dm->gm.FindUpgrade("tower_start_level") : nullptr;
    // A missing DataManager ends here as well, because the upgrade is then null. Past this point
    // dm cannot be null.
    if (!upgrade) {
        LogWarning("no \"tower_start_level\" upgrade is configured; towers start at level 1");
        return 1;
    }
    // The cast drops the fraction, so a configured 2.9 gives level 2.
    return static_cast<int>(upgrade->CalculateCurrent(dm->data));
}

}  // namespace

// Fills the slot held in buildingSlot. All the reasons to refuse (no slot, slot already built,
// unknown kind, no template or container) are checked before the slot is marked, so a refused call
// leaves the slot free.
void Game::SpawnNode(const std::string& nodeType) {
    BuildingSlot* slot = buildingSlot.Get();
    if (!slot || slot->built) return;
    const SceneObject* original = nodeType == kCrafter ? nodeCrafter.Get()
                                  : nodeType == kTower ? nodeTower.Get()
                                                       : nullptr;
    SceneObject* container = buildingContainer.Get();
    if (!original || !container) return;

    int level = StartLevel(world());
    // Building the slot comes before the count so that the slot being filled is part of the nine.
    // The new building does not exist yet, so CanMergeTowers and FindLowestNodeLevel look at the
    // older ones only. With towers on levels 2 to 9, all different, the new one starts at 2 and
    // pairs with the lowest.
    slot->Build();
    // A full field that cannot merge would be stuck: the ninth tower matches the lowest one.
    if (CountBuiltSlots() == 9 && !CanMergeTowers()) level = FindLowestNodeLevel();

    SceneObject* building = world().Instantiate(*original, container);
    building->SetPosition(slot->gameObject().Position() + Vec3{0, 1, 0});
    building->SetLocalRotation(0);
    building->name = nodeType;
    Building* node = building->GetComponent<Building>();
    if (!node) {
        LogError("the " + nodeType + " template has no Node");
        return;
    }
    // Level and slot are set before SetBuilding, so the tower is told last, when its building
    // already has both.
    node->UpgradeLevel(level, true);
    node->buildingSlot.Reset(slot);
    if (Tower* tower = building->GetComponent<Tower>()) tower->SetBuilding();
}

// Counts slots of any building kind, so crafters take part in the "field is full" test just as
// towers do.
int Game::CountBuiltSlots() const {
    int count = 0;
    for (const auto& slot : buildingSlots)
        if (slot && slot->built) ++count;
    return count;
}

// Compares each pair of towers once and stops at the first with equal levels: levels 1, 3, 3 give
// true, while 1, 2, 3 or a single tower give false. Crafters never count as mergeable here.
bool Game::CanMergeTowers() const {
    std::vector<const Building*> towers;
    ForEachNode(buildingContainer, [&](SceneObject&, Building& node) {
        if (node.nodeType == kTower) towers.push_back(&node);
    });
    for (size_t i = 0; i < towers.size(); ++i)
        for (size_t j = i + 1; j < towers.size(); ++j)
            if (towers[i]->nodeType == towers[j]->nodeType && towers[i]->nodeLevel == towers[j]->nodeLevel)
                return true;
    return false;
}

// Repairs a full field on which no two towers share a level by lifting the lowest tower to the
// level of the second lowest. Levels 2, 4, 5, 6, 7, 8, 9, 10, 11 become 4, 4, 5 and so on, which
// gives one pair to merge. A field with free slots, or with just one tower, gets no such lift.
void Game::FixTowers() {
    // The minimum goes first because it can create a pair by itself: with a minimum of 3, towers
    // on 1 and 2 both become 3 and no further lift is needed.
    UpgradeTowerToMinimumLevel();
    if (CountBuiltSlots() < 9) return;
    Building* lowest = nullptr;
    ForEachNode(buildingContainer, [&](SceneObject&, Building& node) {
        if (node.nodeType == kTower && (!lowest || node.nodeLevel < lowest->nodeLevel)) lowest = &node;
    });
    if (!lowest || CanMergeTowers()) return;
    Building* next = nullptr;
    ForEachNode(buildingContainer, [&](SceneObject&, Building& node) {
        if (node.nodeType == kTower && &node != lowest && (!next || node.nodeLevel < next->nodeLevel))
            next = &node;
    });
    if (next) lowest->UpgradeLevel(next->nodeLevel, true);
}

// Only raises towers. One already at or above the start level is not touched, and crafters are
// left out.
void Game::UpgradeTowerToMinimumLevel() {
    const int minimum = StartLevel(world());
    ForEachNode(buildingContainer, [&](SceneObject&, Building& node) {
        if (node.nodeType == kTower && node.nodeLevel < minimum) node.UpgradeLevel(minimum, true);
    });
}

int Game::FindLowestNodeLevel() const {
    int lowest = INT_MAX;
    ForEachNode(buildingContainer, [&](SceneObject&, Building& node) {
        if (node.nodeType == kTower && node.nodeLevel < lowest) lowest = node.nodeLevel;
    });
    // INT_MAX means that no tower was seen. Level 1 is returned then, so SpawnNode can use the
    // result as a level directly.
    return lowest == INT_MAX ? 1 : lowest;
}

int Game::FindHighestNodeLevel() const {
    int highest = 1;
    bool any = false;
    ForEachNode(buildingContainer, [&](SceneObject&, Building& node) {
        if (node.nodeType != kTower) return;
        // The first tower replaces the initial 1 instead of being compared with it, so 1 is purely
        // the answer for a field without towers.
        highest = any ? std::max(highest, node.nodeLevel) : node.nodeLevel;
        any = true;
    });
    return highest;
}

std::vector<SceneObject*> Game::FindNodesInRange(const SceneObject& origin, float range, bool) const {
    std::vector<SceneObject*> found;
    const Vec3 from = origin.Position();
    ForEachNode(buildingContainer, [&](SceneObject& building, Building&) {
        // The origin is left out of its own result, and a building exactly at the range still
        // counts.
        if (&building != &origin && building.tag == "Building" &&
            Vec3::Distance(building.Position(), from) <= range)
            found.push_back(&building);
    });
    return found;
}

// Marks the other active towers as seen from the origin: for a level 3 tower, level 3 towers get
// the merge mark and the rest the block mark, never both. For a crafter as origin nothing is
// mergeable, so every marked tower is blocked. Passing false for active clears both marks.
void Game::SetBlockRadiuses(const Building& origin, bool active) {
    ForEachNode(buildingContainer, [&](SceneObject& building, Building& node) {
        if (&node == &origin || node.nodeType != kTower) return;
        const Tower* tower = building.GetComponent<Tower>();
        if (!tower || !tower->IsActive()) return;
        const bool mergeable = node.nodeType == origin.nodeType && node.nodeLevel == origin.nodeLevel;
        node.SetBlockRadius(active && !mergeable);
        node.SetMergeRadius(active && mergeable);
    });
}

// Only slotEnabled changes. The built flag is kept, so EnableBuildingSlots can undo this without
// knowing what stands where.
void Game::DisableBuildingSlots() {
    for (const auto& slot : buildingSlots)
        if (slot) slot->slotEnabled = false;
}

void Game::EnableBuildingSlots() {
    for (const auto& slot : buildingSlots)
        if (slot) slot->slotEnabled = true;
}

}  // namespace qm
