#pragma once
// A store on this machine behind the purchase service interface, for both front ends. It starts up
// some frames after it is asked to, sells the eight products at its own prices (LocalPriceTable),
// and asks the player to confirm every purchase through a prompt that the scene's dialog shows. A
// confirmed purchase gets a fresh transaction id and is written to the pending file before anyone
// hears of it; it leaves that file only when the game confirms it, so a purchase the game has not
// credited when the process dies comes again at the next start. Every outcome is appended to the
// receipts log, one JSON line each. All answers go through the mailbox. Transaction ids come from
// the service's own seeded source, so it never moves the game's draws.

#include "platform/headless/LocalPriceTable.h"

#include "engine/MainThreadMailbox.h"
#include "engine/PurchaseService.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/SystemInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class LocalPurchaseService final : public PurchaseService {
public:
    /// How the store behaves: sells (ok), never starts (fail: the game's spinner stays), or starts
    /// and declines every payment (decline).
    enum class Behaviour { Ok, Fail, Decline };

    static constexpr std::string_view kPendingFile = "store-pending.json";
    static constexpr std::string_view kReceiptsFile = "store-receipts.jsonl";
    /// About 2,500 purchases: far more than a player leaves unconfirmed. A larger file is kept aside.
    static constexpr size_t kMaxPendingBytes = size_t{256} << 10;
    /// Pending purchases handed to the game per frame at start.
    static constexpr size_t kDeliveriesPerFrame = 4;
    static constexpr const char* kBehaviourVariable = "QM_STORE";

    struct Options {
        Behaviour behaviour = Behaviour::Ok;
        uint64_t seed = 0x5EEDF00Dull;
        /// Frames between Initialize and its answer, so that a player sees the store waking up.
        int startupFrames = 30;
        /// Fault for tests: the game's confirmations are lost, as when the process dies between the
        /// credit and the confirmation.
        bool loseConfirmations = false;
    };

    /// "ok", "fail" or "decline"; nothing for any other text.
    static std::optional<Behaviour> ParseBehaviour(std::string_view text);
    static std::string_view BehaviourName(Behaviour behaviour);
    /// The command line's choice, else $QM_STORE, else ok. A value that names no behaviour is
    /// reported on standard error and ignored.
    static Behaviour ChooseBehaviour(const std::string& commandLine);

    /// Prices follow `system`'s language, as a store region would.
    LocalPurchaseService(MainThreadMailbox& mailbox, Storage& storage, const SystemInfo& system, Options options);
    ~LocalPurchaseService() override;
    LocalPurchaseService(const LocalPurchaseService&) = delete;
    LocalPurchaseService& operator=(const LocalPurchaseService&) = delete;

    void Initialize(const std::vector<std::string>& productIds, PurchaseListener* listener) override;
    void SetListener(PurchaseListener* listener) override;
    bool Initialized() const override { return initialized_; }
    std::optional<StoreProduct> FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    std::optional<PurchasePrompt> PendingPrompt() const override { return prompt_; }
    void AnswerPrompt(bool buy) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    void RestoreTransactions() override {}
    size_t ReceiptCount() const override { return receipts_; }

    const Options& options() const { return options_; }
    /// Paid purchases not yet confirmed by the game.
    const std::vector<PurchaseEventArgs>& Pending() const { return pending_; }

private:
    /// Runs `work` on the main thread after `frames` more deliveries of the mailbox.
    void Later(int frames, std::function<void()> work);
    void Deliver(const PurchaseEventArgs& purchase);
    /// Delivers each pending purchase not handed out in this run yet.
    void DeliverWaiting();
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void Receipt(const std::string& transactionId, const std::string& productId, const std::string& price,
                 std::string_view outcome);
    void LoadPending();
    bool SavePending();
    size_t ReceiptsSoFar() const;
    std::string NewTransactionId();

    MainThreadMailbox& mailbox_;
    Storage& storage_;
    Options options_;
    LocalPriceTable prices_;
    Random random_;
    PurchaseListener* listener_ = nullptr;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<StoreProduct> products_;
    std::optional<PurchasePrompt> prompt_;
    std::vector<PurchaseEventArgs> pending_;
    /// Transactions handed to a listener in this run: each comes once per run, again only at the next.
    std::vector<std::string> delivered_;
    size_t receipts_ = 0;
    /// Cleared on destruction, so that work still in the mailbox does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
