#pragma once
// Keeps a state dump provider registered for as long as its object lives, so that a scene's
// members leave the dump with the scene.

#include "engine/Component.h"
#include "engine/StateDump.h"

#include <string>
#include <vector>

namespace qm {

class StateDumpEntry : public ComponentOf<StateDumpEntry> {
public:
    /// `members`: the top-level members the provider writes (see StateDump::Add).
    StateDumpEntry(StateDump& dump, StateDump::Provider provider, std::vector<std::string> members = {})
        : dump_(&dump), token_(dump.Add(std::move(provider), std::move(members))) {}
    /// A copy reports nothing: the provider belongs to the original.
    StateDumpEntry(const StateDumpEntry& other) : ComponentOf(other) {}

    void OnDestroy() override {
        if (dump_) dump_->Remove(token_);
        dump_ = nullptr;
    }

private:
    StateDump* dump_ = nullptr;
    int token_ = 0;
};

}  // namespace qm
