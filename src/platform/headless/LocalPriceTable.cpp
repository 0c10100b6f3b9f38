/*
 * Turns a product id and a language into a price text. The product leads to a tier in a constant
 * table, the language picks one of the tier's amounts, and a small helper writes the number.
 * Nothing is cached or changed, so the same question gets the same answer.
 */
#include "platform/headless/LocalPriceTable.h"

#include <array>
#include <string_view>

namespace qm {
namespace {

struct Tier {
    int usdCents;  // dollars, also the euro amount
    int rubles;
    int yuan;
};

constexpr Tier kSmall{99, 89, 6}, kOffer{299, 269, 18}, kMedium{499, 449, 30}, kLarge{999, 899, 68},
    kElite{1999, 1790, 128};

struct Entry {
    std::string_view product;
    Tier tier;
};

// Products share tiers, so changing an amount in kSmall reprices both gems_min and gold_min.
constexpr std::array<Entry, 8> kProducts{{{"gems_min", kSmall},
                                          {"gems_mid", kMedium},
                                          {"gems_max", kLarge},
                                          {"gold_min", kSmall},
                                          {"gold_mid", kMedium},
                                          {"gold_max", kLarge},
                                          {"combo", kOffer},
                                          {"elite", kElite}}};

// The amount must not be negative. The padding matters for small remainders: 205 becomes 2, then
// "05", giving "2.05" where the plain remainder would give "2.5".
std::string Cents(int cents, char separator) {
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return std::to_string(cents / 100) + separator + fraction;
}

/// Thousands grouped by a no-break space, as Russian prices are written.
std::string Grouped(int amount) {
    std::string digits = std::to_string(amount);
    // Works from the right, so an insertion never shifts a position still to come. For 1790 i
    // starts at 1 and gives "1 790"; for 899 it starts at 0 and nothing is inserted.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), "\u00A0");
    return digits;
}

}  // namespace

std::optional<std::string> LocalPriceTable::PriceText(const std::string& productId) const {
    for (const Entry& e : kProducts) {
        if (e.product != productId) continue;
        switch (language_) {
            case SystemLanguage::French:
            case SystemLanguage::German:
            case SystemLanguage::Portuguese:
            case SystemLanguage::Spanish:
                return Cents(e.tier.usdCents, ',') + "\u00A0€";
            case SystemLanguage::Russian:
                return Grouped(e.tier.rubles) + "\u00A0₽";
            case SystemLanguage::Chinese:
            case SystemLanguage::ChineseSimplified:
            case SystemLanguage::ChineseTraditional:
                return "¥" + std::to_string(e.tier.yuan) + ".00";
            // A language without a case above gets the dollar price.
            default:
                return "$" + Cents(e.tier.usdCents, '.');
        }
    }
    return std::nullopt;
}

}  // namespace qm
