/*
 * Runs the headless purchase service against a temporary directory and checks both what it tells
 * its listener and what it leaves on disk. A StoreRun joins a mailbox, storage, system info and
 * listener to one service; a test calls the service and then pumps the mailbox with Frames,
 * because answers arrive there and not inside the call. The directory outlives a StoreRun, so a
 * second run on the same one plays a restart: unconfirmed purchases come back from the pending
 * file, and the receipts of earlier sales are still there.
 */
#include "platform/TempDir.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/HeadlessSystemInfo.h"
#include "platform/headless/LocalPurchaseService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace qm {
namespace {

using Behaviour = LocalPurchaseService::Behaviour;

/// Records what the service says, and answers purchases as told.
struct RecordingListener : PurchaseListener {
    // A count and not a flag, so a start-up reported twice would show as 2 and fail the comparison
    // with 1.
    int initialized = 0;
    std::vector<std::string> initFailures;
    std::vector<PurchaseEventArgs> purchases;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // Complete lets the service drop the purchase from its pending list; Pending leaves it there
    // to be delivered again at the next start. It is read at the moment of delivery, so a test
    // must set it before pumping the frame that delivers.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(const std::string& error) override { initFailures.push_back(error); }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override {
        purchases.push_back(args);
        return answer;
    }
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override {
        failures.emplace_back(productId, reason);
    }
};

// The start-up test needs "no_ads" to stay out of this list: it expects FindProduct to give
// nothing for it.
const std::vector<std::string> kProducts{"gems_min", "gems_mid", "gems_max", "gold_min",
                                         "gold_mid", "gold_max", "combo",    "elite"};

HeadlessSystemInfo::Options InLocale(std::string locale) {
    HeadlessSystemInfo::Options o;
    o.locale = std::move(locale);
    return o;
}

/// One run of the store in a data directory that outlives it.
struct StoreRun {
    StoreRun(const std::filesystem::path& dir, LocalPurchaseService::Options options, std::string locale = "en_US.UTF-8")
        : storage(dir), system(InLocale(std::move(locale))),
          service(std::make_unique<LocalPurchaseService>(mailbox, storage, system, options)) {}

    // A frame here is one mailbox delivery and no real time, so the service's start-up and answers
    // can be counted exactly in frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) mailbox.DeliverCompleted();
    }
    void Start() {
        service->Initialize(kProducts, &listener);
        // Quick sets 3 start-up frames, so this pumps four. The start-up is reported on the third,
        // and the restart test relies on a stored purchase having been delivered by the end of the
        // fourth.
        Frames(service->options().startupFrames + 1);
    }
    /// Asks for the product and answers the prompt.
    void Buy(const std::string& product, bool confirm) {
        service->InitiatePurchase(product);
        // A failed ASSERT leaves Buy but not the test that called it, so callers still have to
        // check the purchases they expect before indexing them.
        ASSERT_TRUE(service->PendingPrompt()) << product;
        service->AnswerPrompt(confirm);
        // The outcome test sees its answer after a single frame; the second is one to spare.
        Frames(2);
    }
    std::vector<nlohmann::json> Receipts() const {
        std::vector<nlohmann::json> lines;
        // The file is read afresh at each call, one JSON document per line. If it does not exist
        // the first getline fails and the result is empty; a line that is not JSON throws out of
        // parse and fails the test.
        std::ifstream in(storage.PathOf(LocalPurchaseService::kReceiptsFile));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The order of these members matters: the service is constructed from the mailbox, storage and
    // system and is later handed the listener's address. Declared last, it is built after them and
    // destroyed before them.
    MainThreadMailbox mailbox;
    FileStorage storage;
    HeadlessSystemInfo system;
    RecordingListener listener;
    std::unique_ptr<LocalPurchaseService> service;
};

// The start-up test pumps two frames, sees nothing, and pumps a third, so changing startupFrames
// here breaks it. The seed is left at its default, which the transaction id test needs for its
// replay.
LocalPurchaseService::Options Quick(Behaviour behaviour = Behaviour::Ok) {
    LocalPurchaseService::Options o;
    o.behaviour = behaviour;
    o.startupFrames = 3;
    return o;
}

TEST(LocalPurchaseService, StartsOnlyThroughTheMailboxAfterItsStartupFrames) {
    TempDir dir;
    StoreRun run(dir.Path(), Quick());
    run.service->Initialize(kProducts, &run.listener);
    EXPECT_EQ(run.listener.initialized, 0) << "answered inside the call";
    EXPECT_FALSE(run.service->FindProduct("gems_min"));
    // Two of the three start-up frames: the service must still be silent, and the next single
    // frame must bring exactly one report.
    run.Frames(2);
    EXPECT_EQ(run.listener.initialized, 0);
    EXPECT_FALSE(run.service->Initialized());
    run.Frames(1);
    EXPECT_EQ(run.listener.initialized, 1);
    // An ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(run.service->FindProduct("gems_min"));
    EXPECT_EQ(run.service->FindProduct("gems_min")->localizedPriceString, "$0.99");
    EXPECT_FALSE(run.service->FindProduct("no_ads")) << "a product it was not started with";
}

TEST(LocalPurchaseService, AStoreThatFailsNeverStartsAndSellsNothing) {
    TempDir dir;
    StoreRun run(dir.Path(), Quick(Behaviour::Fail));
    run.Start();
    EXPECT_EQ(run.listener.initialized, 0);
    ASSERT_EQ(run.listener.initFailures.size(), 1u);
    EXPECT_FALSE(run.service->Initialized());
    // A purchase asked of a store that failed to start opens no prompt. The refusal still goes
    // through the mailbox, so the listener hears of it one frame later, and it leaves a receipt
    // with the outcome "unavailable".
    run.service->InitiatePurchase("gems_min");
    EXPECT_FALSE(run.service->PendingPrompt());
    EXPECT_TRUE(run.listener.failures.empty()) << "answered inside the call";
    run.Frames(1);
    ASSERT_EQ(run.listener.failures.size(), 1u);
    EXPECT_EQ(run.listener.failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
    ASSERT_EQ(run.Receipts().size(), 1u);
    EXPECT_EQ(run.Receipts()[0]["outcome"], "unavailable");
}

TEST(LocalPurchaseService, EveryOutcomeIsReceiptedAndOnlyAConfirmedPaymentIsDelivered) {
    struct Case {
        Behaviour behaviour;
        bool confirm;
        const char* outcome;
        // Empty for the row whose payment goes through; it picks which half of the checks at the
        // end of the loop applies.
        std::optional<PurchaseFailureReason> failure;
    };
    // Cancelling gives "cancelled" under both behaviours: Decline shows its effect only once the
    // prompt has been confirmed. With Decline, true gives "declined" and false gives "cancelled".
    const Case cases[] = {
        {Behaviour::Ok, true, "purchased", std::nullopt},
        {Behaviour::Ok, false, "cancelled", PurchaseFailureReason::UserCancelled},
        {Behaviour::Decline, true, "declined", PurchaseFailureReason::PaymentDeclined},
        {Behaviour::Decline, false, "cancelled", PurchaseFailureReason::UserCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome + std::string(c.confirm ? " after buy" : " after cancel"));
        // A new directory for each row, so that a single receipt is expected and no pending
        // purchase carries over from the row before.
        TempDir dir;
        StoreRun run(dir.Path(), Quick(c.behaviour));
        run.Start();
        run.service->InitiatePurchase("gold_mid");
        ASSERT_TRUE(run.service->PendingPrompt());
        EXPECT_EQ(run.service->PendingPrompt()->localizedPriceString, "$4.99");
        run.service->AnswerPrompt(c.confirm);
        // Answering closes the prompt at once, while the result itself waits for the next frame.
        EXPECT_FALSE(run.service->PendingPrompt());
        EXPECT_TRUE(run.listener.purchases.empty() && run.listener.failures.empty()) << "answered inside the call";
        run.Frames(1);
        const auto receipts = run.Receipts();
        ASSERT_EQ(receipts.size(), 1u);
        EXPECT_EQ(receipts[0]["outcome"], c.outcome);
        EXPECT_EQ(receipts[0]["product"], "gold_mid");
        EXPECT_EQ(receipts[0]["price"], "$4.99");
        EXPECT_FALSE(receipts[0]["time"].get<std::string>().empty());
        EXPECT_EQ(run.service->ReceiptCount(), 1u);
        if (c.failure) {
            EXPECT_TRUE(run.listener.purchases.empty());
            ASSERT_EQ(run.listener.failures.size(), 1u);
            EXPECT_EQ(run.listener.failures[0].second, *c.failure);
            // A sale that did not happen has a receipt too, but with no transaction id in it.
            EXPECT_EQ(receipts[0]["transaction"], "");
        } else {
            ASSERT_EQ(run.listener.purchases.size(), 1u);
            // The listener and the receipt must carry the same id, so a delivered purchase can be
            // matched to its line in the file.
            EXPECT_EQ(run.listener.purchases[0].transactionId, receipts[0]["transaction"]);
            EXPECT_TRUE(run.service->Pending().empty()) << "a completed purchase is consumed";
        }
    }
}

TEST(LocalPurchaseService, AskingTwiceWhileThePromptIsOpenIsRefused) {
    TempDir dir;
    StoreRun run(dir.Path(), Quick());
    run.Start();
    run.service->InitiatePurchase("gems_min");
    run.service->InitiatePurchase("gems_max");
    // The second request must not replace the open prompt. It is the one refused, with its own
    // product id, while "gems_min" can still be answered.
    EXPECT_EQ(run.service->PendingPrompt()->productId, "gems_min");
    run.Frames(1);
    ASSERT_EQ(run.listener.failures.size(), 1u);
    EXPECT_EQ(run.listener.failures[0], std::make_pair(std::string("gems_max"), PurchaseFailureReason::ExistingPurchasePending));
}

TEST(LocalPurchaseService, AnUnconfirmedPurchaseComesAgainAtTheNextStartUntilItIsConfirmed) {
    TempDir dir;
    std::string transaction;
    {
        // The inner blocks end one run before the next opens the same directory, so what the
        // second run knows can only have come from the files.
        StoreRun first(dir.Path(), Quick());
        // Set before the purchase is made, because the answer is taken when the purchase is
        // delivered.
        first.listener.answer = PurchaseProcessingResult::Pending;
        first.Start();
        first.Buy("gems_min", true);
        ASSERT_EQ(first.listener.purchases.size(), 1u);
        transaction = first.listener.purchases[0].transactionId;
        // Five further frames show that a purchase left pending is not offered again within the
        // same run.
        first.Frames(5);
        EXPECT_EQ(first.listener.purchases.size(), 1u) << "delivered once per run";
        EXPECT_EQ(first.service->Pending().size(), 1u);
    }
    {
        StoreRun second(dir.Path(), Quick());
        // Checked before Start: the constructor already reads the pending file, and delivery waits
        // for the start-up.
        ASSERT_EQ(second.service->Pending().size(), 1u) << "read back from the pending file";
        second.Start();
        ASSERT_EQ(second.listener.purchases.size(), 1u);
        EXPECT_EQ(second.listener.purchases[0].transactionId, transaction);
        EXPECT_EQ(second.listener.purchases[0].localizedPriceString, "$0.99");
        // The second run's listener has the default answer, Complete, so this delivery empties the
        // list and the third run has nothing to deliver.
        EXPECT_TRUE(second.service->Pending().empty());
    }
    StoreRun third(dir.Path(), Quick());
    third.Start();
    EXPECT_TRUE(third.listener.purchases.empty());
    // Three runs and two deliveries but one receipt: it is written for the sale, not for a
    // delivery.
    EXPECT_EQ(third.Receipts().size(), 1u) << "a delivery again is not a second sale";
}

TEST(LocalPurchaseService, APurchaseWaitsForAListener) {
    TempDir dir;
    StoreRun run(dir.Path(), Quick());
    run.Start();
    run.service->InitiatePurchase("combo");
    run.service->AnswerPrompt(true);
    // The listener is taken away after the payment was confirmed but before a frame could deliver
    // it. The purchase must be held through the three frames that follow and not be dropped or
    // counted as delivered.
    run.service->SetListener(nullptr);
    run.Frames(3);
    EXPECT_TRUE(run.listener.purchases.empty());
    run.service->SetListener(&run.listener);
    run.Frames(2);
    ASSERT_EQ(run.listener.purchases.size(), 1u);
    EXPECT_EQ(run.listener.purchases[0].productId, "combo");
}

TEST(LocalPurchaseService, LostConfirmationsLeaveThePurchasePending) {
    TempDir dir;
    LocalPurchaseService::Options options = Quick();
    // The listener still answers Complete, but with this option the purchase stays in the pending
    // list as if the answer had not arrived, which is what the last check looks for.
    options.loseConfirmations = true;
    StoreRun run(dir.Path(), options);
    run.Start();
    run.Buy("gems_min", true);
    ASSERT_EQ(run.listener.purchases.size(), 1u);
    EXPECT_EQ(run.service->Pending().size(), 1u);
}

TEST(LocalPurchaseService, TransactionIdsAreFreshAcrossRunsAndFollowTheSeed) {
    TempDir a, b;
    std::vector<std::string> ids;
    for (int runIndex = 0; runIndex < 2; ++runIndex) {
        // Both runs share one directory and one seed, so the seed alone would repeat the ids. Each
        // run has a new listener and its purchases are completed, so two ids are collected per run
        // and none twice.
        StoreRun run(a.Path(), Quick());
        run.Start();
        run.Buy("gems_min", true);
        run.Buy("gems_min", true);
        for (const auto& p : run.listener.purchases) ids.push_back(p.transactionId);
    }
    ASSERT_EQ(ids.size(), 4u);
    // Compares each id with those after it, six pairs for the four ids.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
    // The same seed in an unused directory must give the first id again. Together with the checks
    // above, this means an id depends on the seed and on what the directory already holds.
    StoreRun replay(b.Path(), Quick());
    replay.Start();
    replay.Buy("gems_min", true);
    EXPECT_EQ(replay.listener.purchases.at(0).transactionId, ids[0]) << "same seed, same fresh directory";
}

TEST(LocalPurchaseService, PricesAreWrittenAsTheStorefrontWritesThem) {
    struct Case {
        const char* locale;
        const char* product;
        const char* price;
    };
    // The locale decides the amount as well as the notation: "elite" is $19.99 under "C" and 1 790
    // ₽ under ru_RU. The gaps are no-break spaces, both between thousands and before the currency
    // sign, so an ordinary space would not match.
    const Case cases[] = {
        {"en_US.UTF-8", "gems_min", "$0.99"},     {"C", "elite", "$19.99"},
        {"de_DE.UTF-8", "gems_mid", "4,99\u00A0€"}, {"fr_FR.UTF-8", "combo", "2,99\u00A0€"},
        {"ru_RU.UTF-8", "elite", "1\u00A0790\u00A0₽"}, {"ru_RU.UTF-8", "gold_min", "89\u00A0₽"},
        {"zh_CN.UTF-8", "gold_max", "¥68.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.product);
        TempDir dir;
        StoreRun run(dir.Path(), Quick(), c.locale);
        run.Start();
        ASSERT_TRUE(run.service->FindProduct(c.product));
        EXPECT_EQ(run.service->FindProduct(c.product)->localizedPriceString, c.price);
    }
    EXPECT_FALSE(LocalPriceTable(SystemLanguage::English).PriceText("no_ads"));
}

TEST(LocalPurchaseService, AnUnreadablePendingFileIsKeptAside) {
    TempDir dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the service's constructor reads it.
    std::ofstream(dir.Path() / std::string(LocalPurchaseService::kPendingFile)) << "{not json";
    StoreRun run(dir.Path(), Quick());
    EXPECT_TRUE(run.service->Pending().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / (std::string(LocalPurchaseService::kPendingFile) + ".bad")));
}

TEST(LocalPurchaseService, BadPendingEntriesAreKeptAsideAndTheGoodOnesDelivered) {
    TempDir dir;
    const std::filesystem::path pending = dir.Path() / std::string(LocalPurchaseService::kPendingFile);
    // Two of the five entries survive. The first has a price of the wrong type and the last has
    // none, which is tolerated; the bare 7, the entry without a transaction and the one whose
    // transaction is a number are dropped.
    std::ofstream(pending) << R"({"pending": [
        {"transaction": "QM-000001-0000ABCD", "product": "gems_min", "price": 5},
        7, {"product": "gems_mid"}, {"transaction": 3, "product": "gems_mid"},
        {"transaction": "QM-000002-0000ABCD", "product": "combo"}]})";
    StoreRun run(dir.Path(), Quick());
    ASSERT_EQ(run.service->Pending().size(), 2u);
    EXPECT_EQ(run.service->Pending()[0].localizedPriceString, "") << "a price that is not a text shows as none";
    // Dropping even some entries must leave a copy of the whole file under ".bad", so that the
    // rejected ones are not lost.
    EXPECT_TRUE(std::filesystem::exists(pending.string() + ".bad")) << "the file as it was";
    run.Start();
    run.Frames(2);
    ASSERT_EQ(run.listener.purchases.size(), 2u);
    EXPECT_EQ(run.listener.purchases[1].productId, "combo");
    EXPECT_TRUE(run.service->Pending().empty());
}

TEST(LocalPurchaseService, ALongPendingListIsDeliveredAFewPerFrameAndAnOversizedOneKeptAside) {
    const auto write = [](const std::filesystem::path& dir, size_t count) {
        nlohmann::json list = nlohmann::json::array();
        for (size_t i = 0; i < count; ++i) {
            char id[48];
            // Numbering from 1 gives distinct ids such as "QM-000001-0000ABCD". The buffer also
            // has room for a number with the full 20 digits of a 64-bit size.
            std::snprintf(id, sizeof id, "QM-%06zu-0000ABCD", i + 1);
            list.push_back({{"transaction", id}, {"product", "gems_min"}, {"price", "$0.99"}});
        }
        std::ofstream(dir / std::string(LocalPurchaseService::kPendingFile)) << nlohmann::json{{"pending", list}}.dump(1);
    };
    TempDir dir;
    write(dir.Path(), 1000);
    StoreRun run(dir.Path(), Quick());
    ASSERT_EQ(run.service->Pending().size(), 1000u);
    // Initialize is called directly and not through Start, which would pump four frames without
    // measuring how many purchases each one brought.
    run.service->Initialize(kProducts, &run.listener);
    size_t frames = 0;
    // The limit of 2000 frames ends the loop if deliveries stall, and the count check after it
    // then fails.
    for (; run.listener.purchases.size() < 1000 && frames < 2000; ++frames) {
        const size_t before = run.listener.purchases.size();
        run.Frames(1);
        ASSERT_LE(run.listener.purchases.size() - before, LocalPurchaseService::kDeliveriesPerFrame);
    }
    EXPECT_EQ(run.listener.purchases.size(), 1000u);
    // At no more than kDeliveriesPerFrame a frame, 1000 purchases need at least this many frames;
    // those spent on starting up only add to the count.
    EXPECT_GE(frames, 1000 / LocalPurchaseService::kDeliveriesPerFrame);
    EXPECT_TRUE(run.service->Pending().empty());

    TempDir big;
    write(big.Path(), 10000);
    StoreRun oversized(big.Path(), Quick());
    // A list of 10000 is refused as a whole: none of its entries are taken, and the file is moved
    // or copied aside.
    EXPECT_TRUE(oversized.service->Pending().empty());
    EXPECT_TRUE(std::filesystem::exists(big.Path() / (std::string(LocalPurchaseService::kPendingFile) + ".bad")));
}

TEST(LocalPurchaseService, BehaviourComesFromTheCommandLineThenTheEnvironment) {
    EXPECT_EQ(LocalPurchaseService::ParseBehaviour("decline"), Behaviour::Decline);
    EXPECT_FALSE(LocalPurchaseService::ParseBehaviour("maybe"));
    ::setenv(LocalPurchaseService::kBehaviourVariable, "fail", 1);
    EXPECT_EQ(LocalPurchaseService::ChooseBehaviour(""), Behaviour::Fail);
    // The variable still says "fail" here, so this shows that the argument wins over it.
    EXPECT_EQ(LocalPurchaseService::ChooseBehaviour("decline"), Behaviour::Decline);
    ::setenv(LocalPurchaseService::kBehaviourVariable, "sometimes", 1);
    // A word that ParseBehaviour does not know falls back to Ok, the same result as with the
    // variable unset.
    EXPECT_EQ(LocalPurchaseService::ChooseBehaviour(""), Behaviour::Ok);
    ::unsetenv(LocalPurchaseService::kBehaviourVariable);
    // The environment belongs to the whole process, so the variable has to be unset before the
    // test ends or later tests could pick it up.
    EXPECT_EQ(LocalPurchaseService::ChooseBehaviour(""), Behaviour::Ok);
}

}  // namespace
}  // namespace qm
