#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace qm {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, const Time& time) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{handle, owner, id});
    Entry& entry = entries_.back();
    if (owner) {
        entry.ownerSlot = owner->routineIds_.size();
        owner->routineIds_.push_back(id);
    }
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
    if (entry.killed) return;
    if (entry.handle.done()) {
        Kill(entry);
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

void RoutineScheduler::Kill(Entry& entry) {
    if (entry.killed) return;
    entry.killed = true;
    ++killed_;
    dirty_ = true;
    Forget(entry);
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint64_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::Forget(const Entry& entry) {
    if (!entry.owner) return;
    // The owner's last id takes the place of this one, so that forgetting costs no search.
    std::vector<uint64_t>& ids = entry.owner->routineIds_;
    if (entry.ownerSlot + 1 != ids.size()) {
        ids[entry.ownerSlot] = ids.back();
        Find(ids.back())->ownerSlot = entry.ownerSlot;
    }
    ids.pop_back();
}

void RoutineScheduler::Step(const Time& time) {
    // Only routines that existed when the pass began take part in it.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.killed) continue;
        // An object destroyed earlier in this step takes no part any more.
        if (e.owner && !e.owner->gameObject().TakesPart()) continue;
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
    if (dirty_ && running_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* e = Find(id.value)) Kill(*e);
    CompactIfMostlyStopped();
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner || owner->routineIds_.empty()) return;
    const std::vector<uint64_t> ids = std::move(owner->routineIds_);
    owner->routineIds_.clear();
    for (uint64_t id : ids)
        if (Entry* e = Find(id); e && !e->killed) {
            e->killed = true;
            ++killed_;
            dirty_ = true;
        }
    CompactIfMostlyStopped();
}

void RoutineScheduler::CompactIfMostlyStopped() {
    // Freed in bulk: at once only when most entries are dead, so that stopping many is linear.
    if (running_ == 0 && killed_ * 2 > entries_.size()) Compact();
}

void RoutineScheduler::ReleaseStopped() {
    if (dirty_ && running_ == 0) Compact();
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
    killed_ = running_ != 0 ? killed_ : 0;
    dirty_ = killed_ != 0;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.handle.destroy();
    for (auto& e : entries_)
        if (e.owner && !e.killed) e.owner->routineIds_.clear();  // a stopped one's owner may be freed
    entries_.clear();
    killed_ = 0;
    dirty_ = false;
}

size_t RoutineScheduler::Count() const { return entries_.size() - killed_; }

}  // namespace qm
