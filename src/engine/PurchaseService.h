#pragma once
// The platform's in-app purchase service for consumable products. Like HttpClient it is asynchronous:
// every answer reaches the listener on the main thread, from MainThreadMailbox::DeliverCompleted,
// never from inside the call that asked for it. A purchase that the listener does not report as
// complete stays pending with the service and is delivered again when the service next starts.

#include "engine/PurchaseListener.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    /// Starts the service for these consumables; the listener hears OnInitialized or
    /// OnInitializeFailed, then every purchase still pending from an earlier run.
    virtual void Initialize(const std::vector<std::string>& productIds, PurchaseListener* listener) = 0;
    /// Replaces the listener (null: none). Purchases that arrive without a listener wait for the next.
    virtual void SetListener(PurchaseListener* listener) = 0;
    virtual bool Initialized() const = 0;
    /// The product, once the service is initialised and knows it.
    virtual std::optional<StoreProduct> FindProduct(const std::string& productId) const = 0;

    /// Asks the player to confirm a purchase (PendingPrompt); the outcome reaches the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// The confirmation the player is being asked for, if any.
    virtual std::optional<PurchasePrompt> PendingPrompt() const = 0;
    /// The player's answer to the prompt: buy or cancel. Nothing without a prompt.
    virtual void AnswerPrompt(bool buy) = 0;

    /// Consumes a purchase that the listener answered Pending and has credited since.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    /// Apple platforms' restore of earlier transactions; consumables have none, so nothing is delivered.
    virtual void RestoreTransactions() = 0;

    /// Outcomes recorded in the service's receipts so far (every run).
    virtual size_t ReceiptCount() const = 0;
};

}  // namespace qm
