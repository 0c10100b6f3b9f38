/*
 * Writes a snapshot of the field into the caller's JSON: the container's children, then the slots,
 * then a count of bullets. Children are matched to existing building entries by position alone, so
 * those entries must follow the same child order, with children being destroyed left out.
 */
#include "battle/FieldStateDump.h"
#include "engine/World.h"

#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "enemies/ObjectPooler.h"
#include "towers/Bullet.h"
#include "towers/Tower.h"

namespace qm {

void FieldStateDump::Write(const Game& game, nlohmann::ordered_json& state) {
    auto& buildings = state["buildings"];
    if (!buildings.is_array()) buildings = nlohmann::ordered_json::array();
    if (const SceneObject* container = game.buildingContainer.Get()) {
        size_t i = 0;
        for (const SceneObject* child : container->Children()) {
            if (child->IsBeingDestroyed()) continue;
            // With 2 entries and 3 live children, the third gets a new entry; the first two keep
            // their other keys.
            if (i == buildings.size()) buildings.push_back({{"name", child->name}});
            auto& b = buildings[i++];
            // Buildings of one kind share a name: the path tells them apart for `drag`.
            b["path"] = child->UniquePath();
            const Building* node = child->GetComponent<Building>();
            if (!node) continue;
            b["type"] = node->nodeType;
            b["level"] = node->nodeLevel;
            const BuildingSlot* slot = node->buildingSlot.Get();
            // A building without a slot gets an explicit null, so the key is still present.
            b["slot"] = slot ? nlohmann::ordered_json(slot->index) : nlohmann::ordered_json();
            if (const Tower* tower = child->GetComponent<Tower>()) {
                b["bullets"] = tower->bullets;
                b["maxBullets"] = tower->maxBullets;
                b["active"] = tower->IsActive();
            }
        }
    }

    // Replaced on each call, unlike `buildings`. ordered_json stores members in a vector, so
    // adding a key here can invalidate the `buildings` reference; don't use it below.
    auto& slots = state["slots"] = nlohmann::ordered_json::array();
    for (const auto& handle : game.buildingSlots) {
        const BuildingSlot* slot = handle.Get();
        if (!slot) continue;
        slots.push_back({{"index", slot->index},
                         {"built", slot->built},
                         {"slotEnabled", slot->slotEnabled},
                         // Its place is on the field (an expansion's, once bought); a built slot
                         // itself hides under its tower.
                         {"shown", !slot->gameObject().parent() || slot->gameObject().parent()->activeInHierarchy()},
                         {"direction", slot->direction == Direction::Right ? "Right" : "Left"},
                         {"path", slot->gameObject().UniquePath()}});
    }

    int flying = 0;
    // Inactive pooled objects and those without a Bullet don't count; without a pooler the total
    // is 0.
    if (const ObjectPooler* pooler = game.world().Single<ObjectPooler>())
        for (const ObjectRef& pooled : pooler->pooledObjects)
            if (pooled && pooled->activeInHierarchy() && pooled->GetComponent<Bullet>()) ++flying;
    state["bulletsInFlight"] = flying;
}

}  // namespace qm
