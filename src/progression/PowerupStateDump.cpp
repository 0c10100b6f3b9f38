/*
 * Takes a snapshot of the powerup bars, the unlock dialog and the enemy field as JSON. Write walks
 * the configured powerups and pairs each with its battle cell and its idle cell by type string, so
 * a powerup without cells still gets an entry. In such an entry the paths and states are null,
 * while the two timers are 0.
 */
#include "progression/PowerupStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/Powerup.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "progression/PowerupCell.h"
#include "progression/PowerupDetail.h"
#include "progression/PowerupIdle.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"

#include "engine/Button.h"
#include "engine/Label.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Returns the first cell whose type matches. Empty handles are skipped, so a cell that is gone
// reads like one that was never made.
template <typename Cell>
const Cell* CellOf(const std::vector<Handle<Cell>>& cells, const std::string& type) {
    for (const Handle<Cell>& c : cells)
        if (c && c->powerupType == type) return c.Get();
    return nullptr;
}

Json PathOf(const Component* cell) { return cell ? Json(cell->gameObject().UniquePath()) : Json(); }

Json PlainText(const Handle<Label>& label) { return label ? Json(label->PlainText()) : Json(); }

// Counts direct children of the spawner's container that carry an Enemy both active and shocked.
// Without a spawner or container the count is 0, not null.
int ShockedOnField(const World& world) {
    const EnemySpawner* spawner = world.Single<EnemySpawner>();
    const SceneObject* container = spawner ? spawner->enemyContainer.Get() : nullptr;
    int shocked = 0;
    if (container)
        for (const SceneObject* child : container->Children())
            if (const Enemy* e = child->GetComponent<Enemy>(); e && e->IsActive() && e->isShocked) ++shocked;
    return shocked;
}

}  // namespace

void PowerupStateDump::Write(const World& world, Json& state) {
    const Game* game = world.Single<Game>();
    const DataManager* dm = world.Single<DataManager>();
    if (!game || !dm) return;
    // The casts are unchecked: they rely on Game holding a Powerups in the one member and a
    // PowerupsIdle in the other.
    const auto* bar = static_cast<const Powerups*>(game->powerups.Get());
    const auto* idle = static_cast<const PowerupsIdle*>(game->powerupsIdle.Get());
    // ordered_json keeps its members in a vector, so adding a key to state can move the others.
    // The list is therefore filled before "powerupDetail" is added.
    Json& list = state["powerups"] = Json::array();
    for (const Powerup& p : dm->gm.powerupData) {
        const PowerupCell* cell = bar ? CellOf(bar->powerups, p.powerupType) : nullptr;
        const PowerupIdle* idleCell = idle ? CellOf(idle->powerups, p.powerupType) : nullptr;
        const Button* idleButton = idleCell ? idleCell->button.Get() : nullptr;
        Json entry;
        entry["type"] = p.powerupType;
        entry["unlocked"] = Powerups::IsUnlocked(world, p.powerupType);
        entry["active"] = p.isActive;
        entry["state"] = cell ? Json(cell->State()) : Json();
        entry["duration"] = cell ? cell->duration : 0.0f;
        entry["cooldown"] = cell ? cell->cooldown : 0.0f;
        entry["battlePath"] = PathOf(cell);
        entry["idlePath"] = PathOf(idleCell);
        entry["idleInteractable"] = idleButton ? Json(idleButton->interactable()) : Json();
        list.push_back(std::move(entry));
    }
    // Without the dialog the member is left out altogether rather than written as null.
    if (const PowerupDetail* d = game->powerupDetail.Get()) {
        Json& out = state["powerupDetail"];
        out["shown"] = d->gameObject().activeInHierarchy();
        out["type"] = d->powerupType;
        out["title"] = PlainText(d->textTitle);
        out["cost"] = PlainText(d->textCost);
        const SceneObject* unlock = d->buttonUnlock.Get();
        const Button* button = unlock ? unlock->GetComponent<Button>() : nullptr;
        out["unlockShown"] = unlock ? Json(unlock->activeInHierarchy()) : Json();
        out["unlockInteractable"] = button ? Json(button->interactable()) : Json();
        out["unlockPath"] = unlock ? Json(unlock->UniquePath()) : Json();
    }
    // Sets one key inside "enemies" and leaves what else is already there.
    state["enemies"]["shocked"] = ShockedOnField(world);
}

}  // namespace qm
