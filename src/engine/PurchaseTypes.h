#pragma once
// What the in-app purchase service and its listener hand each other.

#include <string>

namespace qm {

/// One product as the service sells it.
struct StoreProduct {
    std::string id;
    /// The price as the store shows it to this player, currency and all ("$0.99", "0,99 €").
    std::string localizedPriceString;
    bool availableToPurchase = false;
};

/// A paid purchase handed to the listener; the same transaction may come again after a crash.
struct PurchaseEventArgs {
    std::string transactionId;
    std::string productId;
    std::string localizedPriceString;
};

enum class PurchaseProcessingResult {
    /// Credited: the service consumes the purchase.
    Complete,
    /// Not credited yet: the service keeps it and delivers it again at its next start.
    Pending,
};

enum class PurchaseFailureReason { PurchasingUnavailable, ProductUnavailable, ExistingPurchasePending,
                                   UserCancelled, PaymentDeclined };

/// What the service asks the player to confirm; the scene's purchase dialog shows it.
struct PurchasePrompt {
    std::string productId;
    std::string localizedPriceString;
};

}  // namespace qm
