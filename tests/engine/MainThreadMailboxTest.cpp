/*
 * Checks a queue of callbacks that Post fills and DeliverCompleted empties on the main thread.
 * Each test creates its mailbox on the test thread, posts lambdas that write to captured locals,
 * and compares the returned count with the order they recorded. Those locals change only inside a
 * delivery, never at the time of posting.
 */
#include "engine/MainThreadMailbox.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qm {

TEST(MainThreadMailbox, WorkFromOtherThreadsRunsOnlyInDeliveryInPostingOrder) {
    MainThreadMailbox mailbox;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) {
                // Thread 2's post 37 is 2037: i stays below 1000, so the thread and its post
                // number can both be read back.
                mailbox.Post([&, value = w * 1000 + i] {
                    // Neither this flag nor ran has a lock; both rely on callbacks running on one
                    // thread, after the joins.
                    allOnMain &= std::this_thread::get_id() == mainThread;
                    ran.push_back(value);
                });
            }
        });
    }
    for (auto& worker : workers) worker.join();

    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(mailbox.PendingCount(), 400u);
    EXPECT_EQ(mailbox.DeliverCompleted(), 400u);
    ASSERT_EQ(ran.size(), 400u);
    EXPECT_TRUE(allOnMain);
    // Each thread's posts keep their order.
    std::vector<int> last(4, -1);
    for (int value : ran) {
        // Order between threads is left open. Starting last at -1 lets post 0 pass the strict
        // comparison.
        EXPECT_GT(value % 1000, last[value / 1000]);
        last[value / 1000] = value % 1000;
    }
    EXPECT_EQ(mailbox.DeliverCompleted(), 0u);
}

TEST(MainThreadMailbox, WorkPostedDuringDeliveryWaitsForTheNextOne) {
    MainThreadMailbox mailbox;
    std::vector<std::string> ran;
    // Posting from inside a callback would deadlock if the lock were held while callbacks run.
    mailbox.Post([&] {
        ran.push_back("first");
        mailbox.Post([&] { ran.push_back("chained"); });
    });
    mailbox.Post([&] { ran.push_back("second"); });

    EXPECT_EQ(mailbox.DeliverCompleted(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(mailbox.DeliverCompleted(), 1u);
    EXPECT_EQ(ran.back(), "chained");
}

TEST(MainThreadMailbox, ThrowingCallbackKeepsTheRestForTheNextDelivery) {
    MainThreadMailbox mailbox;
    std::vector<int> ran;
    mailbox.Post([&] { ran.push_back(1); });
    mailbox.Post([] { throw std::runtime_error("boom"); });
    mailbox.Post([&] { ran.push_back(3); });
    mailbox.Post([&] { ran.push_back(4); });

    EXPECT_THROW(mailbox.DeliverCompleted(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    mailbox.Post([&] { ran.push_back(5); });
    // 3 and 4 were kept and 5 queued behind them; the thrower is gone, or it would throw again.
    EXPECT_EQ(mailbox.DeliverCompleted(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

TEST(MainThreadMailbox, DeliveryOffTheMainThreadIsRefused) {
    MainThreadMailbox mailbox;
    bool ran = false;
    mailbox.Post([&] { ran = true; });
    bool refused = false;
    std::thread([&] {
        try {
            mailbox.DeliverCompleted();
        } catch (const std::logic_error&) {
            // Caught inside the thread, since an exception leaving a thread function ends the
            // program.
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(ran);
    EXPECT_EQ(mailbox.PendingCount(), 1u);
}

}  // namespace qm
