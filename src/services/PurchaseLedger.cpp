/*
 * Keeps a JSON list that ties each store transaction to the position in inApps where its credit
 * belongs. The constructor loads the list, Expect rewrites it before a credit, and Credited later
 * checks the noted position against the inApps it is given.
 */
#include "services/PurchaseLedger.h"

#include "data/TextFile.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace qm {

using Json = nlohmann::ordered_json;

PurchaseLedger::PurchaseLedger(Storage& storage) : storage_(storage) {
    const auto text = storage_.ReadText(kFile, file_cap::kStore);
    if (!text) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and ends in the error branch.
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        LogError("store: " + storage_.PathOf(kFile) + " is not a list of credits; read as empty");
        return;
    }
    for (const Json& e : json) {
        if (!e.is_object() || !e.value("transaction", Json()).is_string() || !e.value("product", Json()).is_string() ||
            !e.value("inAppsIndex", Json()).is_number_unsigned()) {
            LogError("store: " + storage_.PathOf(kFile) + ": an entry without transaction, product and index; skipped");
            continue;
        }
        entries_.push_back({e["transaction"].get<std::string>(), e["product"].get<std::string>(),
                            e["inAppsIndex"].get<size_t>()});
    }
}

bool PurchaseLedger::Credited(const std::string& transactionId, const std::string& productId,
                              const NullableList<NullableString>& inApps) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.transactionId == transactionId; });
    // A note at index 3 while inApps holds 3 entries means the credit never got in, so the answer
    // is false.
    if (it == entries_.end() || !inApps || it->index >= inApps->size()) return false;
    return (*inApps)[it->index] == productId;
}

bool PurchaseLedger::Expect(const std::string& transactionId, const std::string& productId, size_t index) {
    std::vector<Entry> next;
    // Noting index 5 drops older notes at 5 and above, and an earlier note of the same
    // transaction.
    for (const Entry& e : entries_)
        if (e.transactionId != transactionId && e.index < index) next.push_back(e);
    next.push_back({transactionId, productId, index});
    Json json = Json::array();
    for (const Entry& e : next)
        json.push_back({{"transaction", e.transactionId}, {"product", e.productId}, {"inAppsIndex", e.index}});
    if (!storage_.WriteText(kFile, json.dump(1) + "\n")) return false;
    // Replaced only after the write succeeded, so a failed write leaves the earlier notes in
    // force.
    entries_ = std::move(next);
    return true;
}

}  // namespace qm
