#include "engine/InvokeScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace qm {

void InvokeScheduler::Schedule(Component* owner, std::string name, double dueAt, float repeatRate,
                               std::function<void()> call) {
    // A NaN due time never comes due; as the last of all it keeps the order strict.
    if (std::isnan(dueAt)) dueAt = std::numeric_limits<double>::infinity();
    const Key key{dueAt, nextSequence_++};
    std::vector<Key>& keys = byOwner_[owner];
    queue_.emplace(key, Entry{owner, std::move(name), repeatRate, std::move(call), keys.size()});
    keys.push_back(key);
}

void InvokeScheduler::Remove(Queue::iterator it) {
    auto owned = byOwner_.find(it->second.owner);
    std::vector<Key>& keys = owned->second;
    const size_t slot = it->second.ownerSlot;
    if (slot + 1 != keys.size()) {
        keys[slot] = keys.back();
        queue_.find(keys[slot])->second.ownerSlot = slot;
    }
    keys.pop_back();
    if (keys.empty()) byOwner_.erase(owned);
    queue_.erase(it);
}

void InvokeScheduler::Rearm(Queue::iterator it, double dueAt) {
    auto node = queue_.extract(it);
    node.key().dueAt = dueAt;
    byOwner_.find(node.mapped().owner)->second[node.mapped().ownerSlot] = node.key();
    queue_.insert(std::move(node));
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return;
    const std::vector<Key> keys = owned->second;  // Remove reorders the owner's list
    for (const Key& key : keys)
        if (auto it = queue_.find(key); it->second.name == name) Remove(it);
}

void InvokeScheduler::CancelAll(const Component* owner) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return;
    for (const Key& key : owned->second) queue_.erase(key);
    byOwner_.erase(owned);
}

bool InvokeScheduler::IsPending(const Component* owner, const std::string& name) const {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) return false;
    return std::any_of(owned->second.begin(), owned->second.end(),
                       [&](const Key& key) { return queue_.find(key)->second.name == name; });
}

void InvokeScheduler::Clear() {
    queue_.clear();
    byOwner_.clear();
}

// A call without an owner is never held back.
bool InvokeScheduler::OwnerGone(const Entry& e) {
    // Calls survive deactivation, not destruction: a marked object's calls wait for the flush.
    return e.owner && e.owner->gameObject().IsBeingDestroyed();
}

void InvokeScheduler::Step(double now) {
    // The calls due when the pass begins, in the order they run; what the calls schedule, re-arm or
    // rescue meanwhile waits for a later step.
    std::vector<Key> due;
    for (auto it = queue_.begin(); it != queue_.end() && it->first.dueAt <= now + 1e-9; ++it)
        if (!OwnerGone(it->second)) due.push_back(it->first);
    for (const Key& key : due) {
        auto it = queue_.find(key);
        if (it == queue_.end() || OwnerGone(it->second)) continue;  // cancelled or destroyed meanwhile
        std::function<void()> call;
        if (it->second.repeatRate >= 0) {
            // Re-armed before the call so the call itself may cancel it; the cadence does not drift.
            call = it->second.call;
            Rearm(it, key.dueAt + std::max(it->second.repeatRate, 1e-4f));
        } else {
            call = std::move(it->second.call);
            Remove(it);
        }
        call();
    }
}

}  // namespace qm
