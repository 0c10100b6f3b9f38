#pragma once
// Calls scheduled by name on a component, in scaled time. Due calls run in order of due time, then
// of scheduling; a call scheduled during a pass runs on a later step at the earliest.
//
// The calls wait in that order, and each owner knows its own, so that a step touches only the calls
// that come due and an owner's end touches only its calls.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class Component;

class InvokeScheduler {
public:
    void Schedule(Component* owner, std::string name, double dueAt, float repeatRate, std::function<void()> call);
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, const std::string& name) const;
    void Step(double now);
    size_t Count() const { return queue_.size(); }
    void Clear();

private:
    struct Key {
        double dueAt;
        uint64_t sequence;  // order of scheduling
        bool operator<(const Key& o) const { return dueAt < o.dueAt || (dueAt == o.dueAt && sequence < o.sequence); }
    };
    struct Entry {
        Component* owner;
        std::string name;
        float repeatRate;  // < 0 (or NaN): once
        std::function<void()> call;
        size_t ownerSlot = 0;  // place of its key in its owner's list
    };
    using Queue = std::map<Key, Entry>;

    static bool OwnerGone(const Entry& e);
    void Remove(Queue::iterator it);
    void Rearm(Queue::iterator it, double dueAt);

    Queue queue_;
    std::unordered_map<const Component*, std::vector<Key>> byOwner_;  // lookups only, never walked
    uint64_t nextSequence_ = 1;
};

}  // namespace qm
