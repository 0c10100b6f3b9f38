#pragma once
// The local store's own prices: each product sits on a price tier, and each tier has a price per
// storefront currency, written the way that storefront writes it. The player's language picks the
// storefront, as a phone's store region would.

#include "engine/SystemLanguage.h"

#include <optional>
#include <string>

namespace qm {

class LocalPriceTable {
public:
    explicit LocalPriceTable(SystemLanguage language) : language_(language) {}

    /// The price text of a product the store sells ("$0.99", "0,99 €", "89 ₽", "¥6.00"); nothing for
    /// a product it does not know.
    std::optional<std::string> PriceText(const std::string& productId) const;

private:
    SystemLanguage language_;
};

}  // namespace qm
