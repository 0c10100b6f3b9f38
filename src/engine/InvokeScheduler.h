#pragma once
// Calls scheduled by name on a component, in scaled time. Due calls run in order of due time, then
// of scheduling; a call scheduled during a pass runs on a later step at the earliest.

#include <cstdint>
#include <functional>
#include <string>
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
    size_t Count() const;
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Component* owner;
        std::string name;
        double dueAt;
        float repeatRate;  // < 0: once
        uint64_t sequence;
        std::function<void()> call;
        bool cancelled = false;
    };
    static bool OwnerGone(const Entry& e);

    std::vector<Entry> entries_;
    uint64_t nextSequence_ = 1;
};

}  // namespace qm
