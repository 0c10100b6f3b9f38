#pragma once
// Everything a finished simulation reports: how it was run, each wave, and how it ended.

#include "sim/WaveRecord.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qm {

struct SimSummary {
    enum class Outcome { Cleared, Fell, Aborted };

    std::string strategy;
    std::string strategySummary;
    std::vector<std::string> upgradeOrder;
    /// The configuration document played, or "shipped".
    std::string config;
    std::optional<unsigned long long> seed;
    int wavesAsked = 0;
    std::vector<WaveRecord> waves;
    Outcome outcome = Outcome::Aborted;
    /// Why the run was aborted, empty otherwise.
    std::string abortReason;
    /// What the autoplayer could not do.
    std::vector<std::string> notes;
    int upgradesBought = 0;
    int expansionsBought = 0;
    double wallSeconds = 0;

    /// "cleared all 20 waves", "the wall fell in wave 17 after 16 cleared waves", "aborted: ...".
    std::string OutcomeText() const;
    int ClearedWaves() const;
    /// The wave in which the wall fell; none when it held or the run was aborted.
    std::optional<int> FellIn() const;

    /// The summary with every wave, as `qm sim --json` writes it and a sweep reads it back from the
    /// process that played the run.
    nlohmann::ordered_json ToJson() const;
    /// None, with `error` set, for a document that is not such a summary.
    static std::optional<SimSummary> FromJson(const nlohmann::ordered_json& json, std::string& error);
};

}  // namespace qm
