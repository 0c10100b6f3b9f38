#pragma once
// Drives the routines of one world. Resumes run in start order; a routine started during a pass
// waits for the next step. A stopped routine never runs again; its frame is freed at the end of the
// step (or sooner, once most routines are stopped), never under itself. Stopping a routine costs a
// search of the ids, stopping a component's routines what it has.

#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace qm {

class Component;
struct Time;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine, const Time& time);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    /// Resumes every routine whose wait is over.
    void Step(const Time& time);
    /// Frees the frames of stopped routines (none may be running).
    void ReleaseStopped();
    void Clear();
    size_t Count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        uint64_t id;
        WaitKind kind = WaitKind::None;
        double resumeAt = 0;   // on the clock its kind names
        double baseline = 0;   // ideal time of the last timed resume, so waits do not drift
        size_t ownerSlot = 0;  // place of its id in its owner's list
        bool killed = false;
    };

    void Resume(size_t index, const Time& time);
    void Arm(Entry& entry, const Time& time);
    void Kill(Entry& entry);
    Entry* Find(uint64_t id);
    void Forget(const Entry& entry);
    void CompactIfMostlyStopped();
    void Compact();

    std::vector<Entry> entries_;  // in start order, so by ascending id
    size_t killed_ = 0;
    uint64_t nextId_ = 1;
    uint64_t running_ = 0;
    bool dirty_ = false;
};

}  // namespace qm
