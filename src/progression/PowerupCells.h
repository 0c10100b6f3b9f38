#pragma once
// What the two powerup bars share: one cell per configured powerup, copied from the bar's template
// and named after its powerup, and the look-up of a cell's parts by child path.

#include "state/DataManager.h"
#include "data/Powerup.h"

#include "engine/Button.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace qm {

/// Replaces the children of `bar` by one copy of `original` per configured powerup, in
/// configuration order, each set up for its powerup; `cells` lists them.
template <typename Cell>
void MakePowerupCells(World& world, SceneObject& bar, const ObjectRef& original, std::vector<Handle<Cell>>& cells) {
    for (SceneObject* child : bar.Children()) world.Destroy(child);
    cells.clear();
    const DataManager* dm = world.Single<DataManager>();
    const SceneObject* shape = original.Get();
    if (!dm || !shape) return;
    for (const Powerup& p : dm->gm.powerupData) {
        SceneObject* copy = world.Instantiate(*shape, &bar);
        // Named after its powerup, so that a scene path reaches each cell.
        copy->name = p.powerupType;
        Cell* cell = copy->GetComponent<Cell>();
        if (!cell) continue;
        cell->Setup(p);
        cells.emplace_back(cell);
    }
}

/// Lets the cell's button call `press` on the cell, once however often the cell is set up.
template <typename Cell>
void ListenOnce(Cell& cell, Button* button, bool& listening, void (Cell::*press)()) {
    if (!button || listening) return;
    Handle<Cell> self(&cell);
    button->onClick.AddListener([self, press] {
        if (Cell* c = self.Get()) (c->*press)();
    });
    listening = true;
}

/// The component T of the part at `path` under `self`; empty when there is none.
template <typename T>
void BindPart(Handle<T>& out, const SceneObject& self, const std::string& path) {
    SceneObject* part = self.Find(path);
    out.Reset(part ? part->GetComponent<T>() : nullptr);
}

}  // namespace qm
