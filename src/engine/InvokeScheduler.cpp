#include "engine/InvokeScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace qm {

void InvokeScheduler::Schedule(Component* owner, std::string name, double dueAt, float repeatRate,
                               std::function<void()> call) {
    entries_.push_back(Entry{owner, std::move(name), dueAt, repeatRate, nextSequence_++, std::move(call)});
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.owner == owner && e.name == name) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.cancelled = true;
}

bool InvokeScheduler::IsPending(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.name == name; });
}

size_t InvokeScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

bool InvokeScheduler::OwnerGone(const Entry& e) {
    // Calls survive deactivation, not destruction: a marked object's calls wait for the flush.
    return e.owner && e.owner->gameObject().IsBeingDestroyed();
}

void InvokeScheduler::Step(double now) {
    const uint64_t passLimit = nextSequence_;
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& e : entries_)
        if (!e.cancelled && e.sequence < passLimit && e.dueAt <= now + 1e-9 && !OwnerGone(e))
            due.emplace_back(e.dueAt, e.sequence);
    std::sort(due.begin(), due.end());
    for (const auto& [dueAt, seq] : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [s = seq](const Entry& e) { return e.sequence == s; });
        if (it == entries_.end() || it->cancelled || OwnerGone(*it)) continue;
        std::function<void()> call = it->call;
        if (it->repeatRate >= 0) {
            // Re-arm before the call so the call itself may cancel it; the cadence does not drift.
            it->dueAt += std::max(it->repeatRate, 1e-4f);
        } else {
            it->cancelled = true;
        }
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace qm
