/*
 * Derives the verdict of a run from its wave records and converts the whole summary to JSON and
 * back. ClearedWaves counts the records, FellIn and OutcomeText build on that count, and one name
 * table serves both directions of the conversion. A key written by ToJson has to be read under the
 * same name by FromJson, because a single missing key makes the whole document fail.
 */
#include "sim/SimSummary.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qm {

int SimSummary::ClearedWaves() const {
    return static_cast<int>(
        std::count_if(waves.begin(), waves.end(), [](const WaveRecord& w) { return w.cleared; }));
}

std::optional<int> SimSummary::FellIn() const {
    if (outcome != Outcome::Fell) return std::nullopt;
    // With no records the fall is put in wave 1 (0 cleared + 1). Otherwise the last record names
    // the wave, so `waves` must stay in playing order.
    return waves.empty() ? ClearedWaves() + 1 : waves.back().wave;
}

std::string SimSummary::OutcomeText() const {
    const int cleared = ClearedWaves();
    switch (outcome) {
        case Outcome::Cleared:
            return "cleared all " + std::to_string(cleared) + " waves";
        case Outcome::Fell: {
            // The dereference is sound because FellIn returns none only for the other outcomes.
            return "the wall fell in wave " + std::to_string(*FellIn()) + " after " + std::to_string(cleared) +
                   " cleared " + (cleared == 1 ? "wave" : "waves");
        }
        case Outcome::Aborted:
            break;
    }
    return "aborted after " + std::to_string(cleared) + " cleared waves: " + abortReason;
}

namespace {

// An outcome without an entry here would be written without its "outcome" key, and FromJson would
// then reject the document.
constexpr std::array<std::pair<SimSummary::Outcome, const char*>, 3> kOutcomeNames = {
    {{SimSummary::Outcome::Cleared, "cleared"},
     {SimSummary::Outcome::Fell, "fell"},
     {SimSummary::Outcome::Aborted, "aborted"}}};

nlohmann::ordered_json WaveJson(const WaveRecord& w) {
    return {{"wave", w.wave},
            {"zombies", w.zombies},
            {"kills", w.kills},
            {"wallHealth", w.wallHealth},
            {"maxWallHealth", w.maxWallHealth},
            {"lowestWallHealth", w.lowestWallHealth},
            {"coins", w.coins},
            {"gems", w.gems},
            {"towersByLevel", w.towersByLevel},
            {"gameSeconds", w.gameSeconds},
            {"wallSeconds", w.wallSeconds},
            {"cleared", w.cleared}};
}

// at() throws on a missing key and get() on a value of the wrong type. Neither is caught here:
// FromJson catches both and turns them into its error text.
WaveRecord WaveFromJson(const nlohmann::ordered_json& j) {
    WaveRecord w;
    w.wave = j.at("wave").get<int>();
    w.zombies = j.at("zombies").get<int>();
    w.kills = j.at("kills").get<int>();
    w.wallHealth = j.at("wallHealth").get<float>();
    w.maxWallHealth = j.at("maxWallHealth").get<float>();
    w.lowestWallHealth = j.at("lowestWallHealth").get<float>();
    w.coins = j.at("coins").get<float>();
    w.gems = j.at("gems").get<float>();
    w.towersByLevel = j.at("towersByLevel").get<std::vector<int>>();
    w.gameSeconds = j.at("gameSeconds").get<double>();
    w.wallSeconds = j.at("wallSeconds").get<double>();
    w.cleared = j.at("cleared").get<bool>();
    return w;
}

}  // namespace

nlohmann::ordered_json SimSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["strategy"] = strategy;
    j["strategySummary"] = strategySummary;
    j["upgradeOrder"] = upgradeOrder;
    j["config"] = config;
    // An unset seed is written as null rather than left out, because FromJson looks the key up
    // with at().
    j["seed"] = seed ? nlohmann::ordered_json(*seed) : nlohmann::ordered_json();
    j["wavesAsked"] = wavesAsked;
    for (const auto& [value, name] : kOutcomeNames)
        if (value == outcome) j["outcome"] = name;
    j["abortReason"] = abortReason;
    j["notes"] = notes;
    j["upgradesBought"] = upgradesBought;
    j["expansionsBought"] = expansionsBought;
    j["wallSeconds"] = wallSeconds;
    // The explicit array makes a run without waves come out as [] instead of null. Add no key to
    // `j` while `list` is in use: ordered_json keeps its members in a vector, and growing it would
    // invalidate the reference.
    auto& list = j["waves"] = nlohmann::ordered_json::array();
    for (const WaveRecord& w : waves) list.push_back(WaveJson(w));
    return j;
}

std::optional<SimSummary> SimSummary::FromJson(const nlohmann::ordered_json& j, std::string& error) {
    try {
        SimSummary s;
        s.strategy = j.at("strategy").get<std::string>();
        s.strategySummary = j.at("strategySummary").get<std::string>();
        s.upgradeOrder = j.at("upgradeOrder").get<std::vector<std::string>>();
        s.config = j.at("config").get<std::string>();
        if (!j.at("seed").is_null()) s.seed = j.at("seed").get<unsigned long long>();
        s.wavesAsked = j.at("wavesAsked").get<int>();
        const std::string outcome = j.at("outcome").get<std::string>();
        bool known = false;
        // An outcome outside the table must not fall back to the default Aborted, so `known`
        // records whether a name matched; "won" would give "unknown outcome 'won'".
        for (const auto& [value, name] : kOutcomeNames) {
            if (outcome != name) continue;
            s.outcome = value;
            known = true;
        }
        if (!known) {
            error = "unknown outcome '" + outcome + "'";
            return std::nullopt;
        }
        s.abortReason = j.at("abortReason").get<std::string>();
        s.notes = j.at("notes").get<std::vector<std::string>>();
        s.upgradesBought = j.at("upgradesBought").get<int>();
        s.expansionsBought = j.at("expansionsBought").get<int>();
        s.wallSeconds = j.at("wallSeconds").get<double>();
        for (const auto& w : j.at("waves")) s.waves.push_back(WaveFromJson(w));
        return s;
    } catch (const nlohmann::json::exception& e) {
        // The partly filled summary is dropped, so a caller gets either a complete one or none.
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace qm
