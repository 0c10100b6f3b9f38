/*
 * Writes the "workers" section from the spawner's list, skipping entries whose worker is gone or
 * inactive. One pass over the list both builds the entries and tallies the states; the totals are
 * placed ahead of the list in the ordered output.
 */
#include "towers/WorkerStateDump.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "towers/Worker.h"
#include "towers/WorkerSpawner.h"

namespace qm {

void WorkerStateDump::Write(const World& world, nlohmann::ordered_json& state) {
    const WorkerSpawner* spawner = world.Single<WorkerSpawner>();
    if (!spawner) return;
    nlohmann::ordered_json section;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int perState[4] = {0, 0, 0, 0};
    for (const Handle<Worker>& h : spawner->workers) {
        const Worker* w = h.Get();
        if (!w || !w->IsActive()) continue;
        const int index = static_cast<int>(w->workerState);
        // A state outside 0 to 3 is still listed and counted, so the four tallies can add up to
        // less than "count".
        if (index >= 0 && index < 4) ++perState[index];
        const Vec3 p = w->gameObject().Position();
        nlohmann::ordered_json entry;
        entry["state"] = WorkerStateName(w->workerState);
        entry["target"] = w->curTarget;
        entry["load"] = w->load;
        entry["loaded"] = w->loaded;
        entry["x"] = p.x;
        entry["y"] = p.y;
        list.push_back(std::move(entry));
    }
    // The size has to be read before the list is moved into the section below.
    section["count"] = list.size();
    for (WorkerState s : {WorkerState::Idle, WorkerState::Run, WorkerState::Pick, WorkerState::Drop})
        section[WorkerStateName(s)] = perState[static_cast<int>(s)];
    if (const Game* game = world.Single<Game>()) {
        section["maxLoad"] = game->maxLoad;
        section["healthOnWay"] = game->HealthOnWay();
    }
    section["list"] = std::move(list);
    state["workers"] = std::move(section);
}

}  // namespace qm
