#pragma once
// The game's side of crediting store purchases exactly once. Before a transaction is credited, the
// ledger notes which entry of the saved `inApps` list its credit will write, and the credit, that
// entry and the balances then reach the save file in one write. When the store delivers the
// transaction again (the game died before confirming it), the save file itself tells whether the
// credit is in: the noted entry is there and names the product.

#include "data/SaveData.h"

#include "engine/Storage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class PurchaseLedger {
public:
    static constexpr std::string_view kFile = "store-credits.json";

    /// Reads the ledger file; an unreadable one is logged and counts as empty.
    explicit PurchaseLedger(Storage& storage);

    /// The credit of this transaction is in `inApps`.
    bool Credited(const std::string& transactionId, const std::string& productId,
                  const NullableList<NullableString>& inApps) const;
    /// Notes that the credit of the transaction will be entry `index` of inApps, and forgets other
    /// transactions noted at that place or later, whose credits never reached the file. False when
    /// the note is not on the disk: then nothing may be credited.
    [[nodiscard]] bool Expect(const std::string& transactionId, const std::string& productId, size_t index);

private:
    struct Entry {
        std::string transactionId;
        std::string productId;
        size_t index = 0;
    };

    Storage& storage_;
    std::vector<Entry> entries_;
};

}  // namespace qm
