/*
 * Plays the part of an app store on the local machine, keeping paid purchases in a pending file
 * until the game confirms them. InitiatePurchase opens a prompt, AnswerPrompt saves the purchase
 * and posts its delivery, and ConfirmPendingPurchase takes it out again. The listener is called
 * only from work posted to the mailbox, never from inside the caller's own call. `pending_` holds
 * what is unconfirmed and `delivered_` the ids already handed out in this run, so a purchase left
 * unconfirmed is offered again by the next run. Each sale or failure also appends a line to the
 * receipts log.
 */
#include "platform/headless/LocalPurchaseService.h"

#include "data/AtomicFile.h"
#include "data/TextFile.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Uses gmtime_r, not local time, because the text ends in Z; its 20 characters fit the buffer.
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Reasons other than a cancel or a declined payment share one outcome in the log.
std::string_view OutcomeOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::UserCancelled:
            return "cancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "declined";
        default:
            return "unavailable";
    }
}

}  // namespace

std::optional<LocalPurchaseService::Behaviour> LocalPurchaseService::ParseBehaviour(std::string_view text) {
    if (text == "ok") return Behaviour::Ok;
    if (text == "fail") return Behaviour::Fail;
    if (text == "decline") return Behaviour::Decline;
    return std::nullopt;
}

std::string_view LocalPurchaseService::BehaviourName(Behaviour behaviour) {
    switch (behaviour) {
        case Behaviour::Fail:
            return "fail";
        case Behaviour::Decline:
            return "decline";
        default:
            return "ok";
    }
}

// The command line wins over the environment variable. Text it does not recognise falls through to
// the variable without a message, while a bad variable is logged and ends in Ok.
LocalPurchaseService::Behaviour LocalPurchaseService::ChooseBehaviour(const std::string& commandLine) {
    if (auto b = ParseBehaviour(commandLine)) return *b;
    if (const char* v = std::getenv(kBehaviourVariable); v && *v) {
        if (auto b = ParseBehaviour(v)) return *b;
        LogError(std::string("store: $") + kBehaviourVariable + " is \"" + v +
                 "\"; expected ok, fail or decline; the store sells as usual");
    }
    return Behaviour::Ok;
}

LocalPurchaseService::LocalPurchaseService(MainThreadMailbox& mailbox, Storage& storage, const SystemInfo& system,
                                           Options options)
    : mailbox_(mailbox),
      storage_(storage),
      options_(options),
      prices_(system.Language()),
      random_(options.seed) {
    // Purchases left by an earlier run are loaded before any listener exists; they wait in
    // `pending_` until DeliverWaiting runs.
    LoadPending();
    receipts_ = ReceiptsSoFar();
}

// Work still queued in the mailbox may outlive the store; this flag makes it return before
// touching `this`.
LocalPurchaseService::~LocalPurchaseService() { *alive_ = false; }

// Runs `work` after `frames` mailbox posts in a row, each posted by the one before. With 3 it
// posts itself again with 2, then 1, then runs; 0 or less still takes one post.
void LocalPurchaseService::Later(int frames, std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    mailbox_.Post([this, alive, frames, work = std::move(work)]() mutable {
        const auto token = alive.lock();
        if (!token || !*token) return;
        if (frames > 1)
            Later(frames - 1, std::move(work));
        else
            work();
    });
}

// Starts the store after `startupFrames`, or just reports again when it is already up. The newest
// listener replaces the old one in every case, even while a start is under way.
void LocalPurchaseService::Initialize(const std::vector<std::string>& productIds, PurchaseListener* listener) {
    listener_ = listener;
    if (initialized_) {
        Later(1, [this] {
            if (listener_) listener_->OnInitialized();
        });
        return;
    }
    // A start already queued will answer the new listener; the product ids of the first call
    // stand.
    if (initializing_) return;
    initializing_ = true;
    Later(options_.startupFrames, [this, productIds] {
        // Cleared before the outcome is known, so a later Initialize can try again after a
        // failure.
        initializing_ = false;
        if (options_.behaviour == Behaviour::Fail) {
            if (listener_) listener_->OnInitializeFailed("the store cannot be reached");
            return;
        }
        // Products without a price in the table are left out, and buying one fails as
        // ProductUnavailable.
        products_.clear();
        for (const std::string& id : productIds)
            if (auto price = prices_.PriceText(id)) products_.push_back({id, *price, true});
        initialized_ = true;
        if (listener_) listener_->OnInitialized();
        // Comes after OnInitialized, so the game hears that the store is ready before old
        // purchases arrive.
        DeliverWaiting();
    });
}

void LocalPurchaseService::SetListener(PurchaseListener* listener) {
    listener_ = listener;
    // Before initialization nothing is posted, as Initialize delivers the waiting purchases
    // itself. A null listener leaves them in `pending_`.
    if (listener_ && initialized_) Later(1, [this] { DeliverWaiting(); });
}

std::optional<StoreProduct> LocalPurchaseService::FindProduct(const std::string& productId) const {
    if (!initialized_) return std::nullopt;
    for (const StoreProduct& p : products_)
        if (p.id == productId) return p;
    return std::nullopt;
}

// Only opens the prompt; no money or id is involved until AnswerPrompt. One prompt can be open at
// a time, and a second purchase fails without disturbing the first.
void LocalPurchaseService::InitiatePurchase(const std::string& productId) {
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    const std::optional<StoreProduct> product = FindProduct(productId);
    if (!product || !product->availableToPurchase) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    if (prompt_) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    prompt_ = PurchasePrompt{product->id, product->localizedPriceString};
}

// Turns the open prompt into a saved purchase or a failure; without a prompt it does nothing.
void LocalPurchaseService::AnswerPrompt(bool buy) {
    if (!prompt_) return;
    // Copied because the reset destroys the original. Clearing the prompt first means every path
    // below leaves the store ready for another purchase.
    const PurchasePrompt prompt = *prompt_;
    prompt_.reset();
    if (!buy) return Fail(prompt.productId, PurchaseFailureReason::UserCancelled);
    if (options_.behaviour == Behaviour::Decline) return Fail(prompt.productId, PurchaseFailureReason::PaymentDeclined);
    const PurchaseEventArgs purchase{NewTransactionId(), prompt.productId, prompt.localizedPriceString};
    pending_.push_back(purchase);
    // Taken only once it is on the disk: a purchase that cannot be kept is not sold.
    if (!SavePending()) {
        // Matches the push above, so memory again agrees with the purchases the store accepted.
        pending_.pop_back();
        return Fail(prompt.productId, PurchaseFailureReason::PurchasingUnavailable);
    }
    Receipt(purchase.transactionId, purchase.productId, purchase.localizedPriceString, "purchased");
    // Marked now, though Deliver runs later: a DeliverWaiting that runs in between would otherwise
    // hand out the same purchase twice.
    delivered_.push_back(purchase.transactionId);
    Later(1, [this, purchase] { Deliver(purchase); });
}

void LocalPurchaseService::ConfirmPendingPurchase(const std::string& transactionId) {
    // The purchase stays in `pending_` and in the file, but its id is still in `delivered_`, so it
    // returns only in a later run.
    if (options_.loseConfirmations) {
        LogInfo("store: the confirmation of " + transactionId + " is lost (injected fault)");
        return;
    }
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const PurchaseEventArgs& p) { return p.transactionId == transactionId; });
    // An unknown id, or one confirmed before, is ignored, so confirming twice does no harm.
    if (it == pending_.end()) return;
    pending_.erase(it);
    // Kept in the file when this fails: it comes again, and the game knows it has credited it.
    (void)SavePending();
}

// Hands one purchase to the listener. A result other than Complete leaves it pending until
// ConfirmPendingPurchase is called with its id. Callers put the id in `delivered_` first; without
// a listener it is taken out again.
void LocalPurchaseService::Deliver(const PurchaseEventArgs& purchase) {
    if (!listener_) {
        // Waits for the next listener.
        delivered_.erase(std::remove(delivered_.begin(), delivered_.end(), purchase.transactionId), delivered_.end());
        return;
    }
    if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(purchase.transactionId);
}

void LocalPurchaseService::DeliverWaiting() {
    // A copy, because a completed delivery erases from `pending_` during the loop.
    const std::vector<PurchaseEventArgs> waiting = pending_;
    size_t handedOut = 0;
    for (const PurchaseEventArgs& p : waiting) {
        // Checked on each turn, since the listener may remove itself while processing a purchase.
        if (!listener_) return;
        if (std::find(delivered_.begin(), delivered_.end(), p.transactionId) != delivered_.end()) continue;
        // Checked before the next delivery, so a follow-up is posted only when something is left.
        // It starts over from `pending_` and skips what `delivered_` already names.
        if (handedOut == kDeliveriesPerFrame) {
            // Each delivery saves the game and the pending file: a long list must not stall a frame.
            Later(1, [this] { DeliverWaiting(); });
            return;
        }
        ++handedOut;
        delivered_.push_back(p.transactionId);
        Deliver(p);
    }
}

// Writes the receipt at once but tells the listener through the mailbox, so the caller of
// InitiatePurchase or AnswerPrompt returns first. The empty transaction id marks a line that sold
// nothing.
void LocalPurchaseService::Fail(const std::string& productId, PurchaseFailureReason reason) {
    const std::optional<std::string> price = prices_.PriceText(productId);
    Receipt("", productId, price.value_or(""), OutcomeOf(reason));
    Later(1, [this, productId, reason] {
        if (listener_) listener_->OnPurchaseFailed(productId, reason);
    });
}

void LocalPurchaseService::Receipt(const std::string& transactionId, const std::string& productId,
                                   const std::string& price, std::string_view outcome) {
    Json line;
    line["time"] = UtcNow();
    line["transaction"] = transactionId;
    line["product"] = productId;
    line["price"] = price;
    line["outcome"] = outcome;
    // The JSON dump escapes line breaks inside values, so each receipt takes exactly one line,
    // which ReceiptsSoFar depends on.
    const std::string text = line.dump() + "\n";
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (!AtomicFile::Append(storage_.PathOf(kReceiptsFile), {bytes, text.size()}, error)) {
        LogError("store: receipt of " + std::string(outcome) + " " + productId + " not written: " + error);
        return;
    }
    ++receipts_;
}

// Fills `pending_` from the file. A file that is damaged as a whole is renamed and nothing is
// loaded; one with some bad entries keeps its good ones.
void LocalPurchaseService::LoadPending() {
    const bool present = storage_.Exists(kPendingFile);
    const std::optional<std::string> text = storage_.ReadText(kPendingFile, kMaxPendingBytes);
    const auto setAside = [&](const std::string& why) {
        // Kept aside, not dropped: it may hold purchases the player paid for.
        const std::string aside = std::string(kPendingFile) + ".bad";
        LogError("store: " + storage_.PathOf(kPendingFile) + ": " + why + "; kept as " + aside);
        (void)storage_.Rename(kPendingFile, aside);
    };
    if (!text) {
        // Too large, or unreadable (the reader logged why); a FIFO or a device is not even renamed.
        if (present) setAside("cannot be read");
        return;
    }
    // With exceptions off, broken JSON gives a discarded value that fails the object test below.
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("pending") || !json["pending"].is_array())
        return setAside("not a pending-purchase list");
    size_t skipped = 0;
    for (const Json& entry : json["pending"]) {
        // value() throws on anything but an object, hence the test before each call.
        const Json transaction = entry.is_object() ? entry.value("transaction", Json()) : Json();
        const Json product = entry.is_object() ? entry.value("product", Json()) : Json();
        if (!transaction.is_string() || !product.is_string() || transaction.get_ref<const std::string&>().empty()) {
            ++skipped;
            continue;
        }
        // The price is only shown; one that is not a text is shown as none.
        const Json price = entry.value("price", Json());
        if (!price.is_string() && !price.is_null())
            LogWarning("store: " + storage_.PathOf(kPendingFile) + ": the price of " +
                       transaction.get<std::string>() + " is not a text; shown as none");
        pending_.push_back({transaction.get<std::string>(), product.get<std::string>(),
                            price.is_string() ? price.get<std::string>() : std::string()});
    }
    if (skipped > 0) {
        // The good entries are written back by the next change; the file as it was is kept aside.
        setAside(std::to_string(skipped) + " entries without transaction and product texts");
        if (!SavePending()) LogError("store: the readable pending purchases could not be written back");
    }
}

// Returns the number to continue from: a last numbered line with QM-000041 gives 41, and the next
// id gets 42. Failed purchases carry no number and are passed over.
size_t LocalPurchaseService::ReceiptsSoFar() const {
    // The log is appended for ever and never read whole: the last complete line's transaction
    // number tells how many receipts came before.
    std::string tail;
    std::error_code error;
    if (!ReadTextFileTail(storage_.PathOf(kReceiptsFile), tail, 4096)) return 0;
    size_t end = tail.size();
    // Walks back line by line. The newline at the end of the log first gives an empty piece, and a
    // line cut off at the start of the tail does not parse; both are skipped like other unnumbered
    // lines.
    while (end > 0) {
        const size_t start = tail.rfind('\n', end - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        const Json line = Json::parse(tail.substr(from, end - from), nullptr, false);
        unsigned long long number = 0;
        if (line.is_object() && line.value("transaction", Json()).is_string() &&
            std::sscanf(line["transaction"].get_ref<const std::string&>().c_str(), "QM-%llu-", &number) == 1) {
            return static_cast<size_t>(number);
        }
        if (start == std::string::npos || from == 0) break;
        end = start;
    }
    // No numbered line near the end: the log's size exceeds every line count it ever had, so ids
    // stay fresh.
    if (tail.size() < 4096) return 0;
    const std::uintmax_t size = std::filesystem::file_size(storage_.PathOf(kReceiptsFile), error);
    return error ? 0 : static_cast<size_t>(size);
}

// Writes the whole list each time, so the file always mirrors `pending_`. It uses WriteText rather
// than WriteLater because AnswerPrompt needs to know whether the write succeeded.
bool LocalPurchaseService::SavePending() {
    Json list = Json::array();
    for (const PurchaseEventArgs& p : pending_)
        list.push_back({{"transaction", p.transactionId}, {"product", p.productId}, {"price", p.localizedPriceString}});
    Json root;
    root["pending"] = std::move(list);
    return storage_.WriteText(kPendingFile, root.dump(1) + "\n");
}

std::string LocalPurchaseService::NewTransactionId() {
    // The number counts every receipt ever written here, so ids stay fresh across runs; the
    // random part tells two data directories apart.
    char text[40];
    // Six digits is a minimum width, not a limit: 41 receipts give QM-000042- and eight hex
    // digits. Even a 20-digit number fits the 40 characters.
    std::snprintf(text, sizeof text, "QM-%06zu-%08llX", receipts_ + 1,
                  static_cast<unsigned long long>(random_.NextU64() & 0xFFFFFFFFull));
    return text;
}

}  // namespace qm
