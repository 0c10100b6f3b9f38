#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Time.h"

namespace qm {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, const Time& time) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{handle, owner, id});
    Entry& entry = entries_.back();
    entry.baseline = time.time;
    // Run to the first wait now, as a caller expects the routine's first step to have happened.
    Resume(entries_.size() - 1, time);
    return RoutineId{id};
}

void RoutineScheduler::Resume(size_t index, const Time& time) {
    const uint64_t outer = running_;
    running_ = entries_[index].id;
    entries_[index].handle.resume();
    running_ = outer;
    // Nothing is compacted while a routine runs, so the index still names this entry, although the
    // vector may have grown (and moved) during the resume.
    Entry& entry = entries_[index];
    if (entry.killed || entry.handle.done()) {
        entry.killed = true;
        dirty_ = true;
        return;
    }
    Arm(entry, time);
}

void RoutineScheduler::Arm(Entry& entry, const Time& time) {
    const RoutineWait wait = entry.handle.promise().wait;
    entry.kind = wait.kind;
    switch (wait.kind) {
        case WaitKind::Scaled:
            entry.resumeAt = entry.baseline + wait.seconds;
            break;
        case WaitKind::Real:
            entry.resumeAt = time.unscaledTime + wait.seconds;
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            entry.resumeAt = 0;
            entry.baseline = time.time;
            break;
    }
}

void RoutineScheduler::Step(const Time& time) {
    // Only routines that existed when the pass began take part in it.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.killed) continue;
        bool due = false;
        switch (e.kind) {
            case WaitKind::Scaled:
                due = e.resumeAt <= time.time + 1e-9;
                if (due) e.baseline = std::max(e.resumeAt, time.time - time.deltaTime);
                break;
            case WaitKind::Real:
                due = e.resumeAt <= time.unscaledTime + 1e-9;
                if (due) e.baseline = time.time;
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                due = true;
                e.baseline = time.time;
                break;
        }
        if (due) Resume(i, time);
    }
    if (dirty_) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id.value && !e.killed) {
            e.killed = true;
            dirty_ = true;
        }
    if (running_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    bool any = false;
    for (auto& e : entries_)
        if (e.owner == owner && !e.killed) {
            e.killed = true;
            any = true;
        }
    if (!any) return;
    dirty_ = true;
    if (running_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A frame that is running (or an outer frame that resumed it) must not be destroyed under it.
    std::vector<Entry> keep;
    keep.reserve(entries_.size());
    for (auto& e : entries_) {
        if (!e.killed) {
            keep.push_back(e);
        } else if (running_ != 0) {
            keep.push_back(e);  // freed on a later compaction, once nothing runs
        } else {
            e.handle.destroy();
        }
    }
    entries_.swap(keep);
    dirty_ = running_ != 0 && std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.killed; });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.handle.destroy();
    entries_.clear();
    dirty_ = false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.killed; }));
}

}  // namespace qm
