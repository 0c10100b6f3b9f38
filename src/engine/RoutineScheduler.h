#pragma once
// Drives the routines of one world. Resumes run in start order; a routine started during a pass
// waits for the next step. A routine stopped while it runs is freed when it suspends.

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
    void StopAll(const Component* owner);
    /// Resumes every routine whose wait is over.
    void Step(const Time& time);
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
        bool killed = false;
    };

    void Resume(size_t index, const Time& time);
    void Arm(Entry& entry, const Time& time);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    uint64_t running_ = 0;
    bool dirty_ = false;
};

}  // namespace qm
