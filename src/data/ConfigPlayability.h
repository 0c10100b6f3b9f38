#pragma once
// The rules under which a parsed configuration cannot be played: the game refuses such a document
// (a download is not cached, a stored copy gives way to the shipped one) and `qm-tool config check`
// reports the same problems among its own. One set of rules for both, so a document the check
// passes is one the game takes.

#include "data/GameMaster.h"

#include <string>
#include <vector>

namespace qm {

class ConfigPlayability {
public:
    /// A wave composes one entry per zombie up front; more than this is a typo or an attack, and
    /// would take gigabytes (the shipped plan's largest wave has 118).
    static constexpr long long kMaxWaveZombies = 10'000;
    /// The game holds the worker count to this; a start above it is a typo (1e9 workers would make a
    /// fast run take minutes).
    static constexpr int kMaxWorkers = 500;
    /// Appended to every problem, so that a designer reading the check knows the game refuses it.
    static constexpr const char* kRefused = "; the game refuses the document";

    /// One line "path: what is wrong; the game refuses the document" per problem; empty when the
    /// configuration can be played.
    static std::vector<std::string> Problems(const GameMaster& gm);
};

}  // namespace qm
