/*
 * Checks a scripted HTTP client that answers from canned results registered by URL prefix. Get
 * only queues the answer; the callback runs when the mailbox delivers, so a test must call
 * DeliverCompleted before it looks at results.
 */
#include "platform/headless/ScriptedHttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {

TEST(ScriptedHttpClient, AnswersByLongestPrefixAtTheNextDelivery) {
    MainThreadMailbox mailbox;
    ScriptedHttpClient http(mailbox);
    // The shorter prefix is registered first and also matches settings.php, so taking the first
    // match would give "generic" there instead of the error page.
    http.Respond("http://127.0.0.1/", HttpResult{false, 200, "generic", {}});
    http.Respond("http://127.0.0.1/settings.php", HttpResult{false, 500, "error page", {}});

    std::vector<HttpResult> results;
    auto keep = [&](const HttpResult& result) { results.push_back(result); };
    http.Get("http://127.0.0.1/settings.php?app=and.qm", keep);
    http.Get("http://127.0.0.1/stats.php?type=invoke", keep);
    http.Get("http://other.invalid/x", keep);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(http.PendingCount(), 3u);

    mailbox.DeliverCompleted();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].status, 500);
    EXPECT_EQ(results[0].body, "error page");
    // An HTTP status of 500 is still an answer; networkError is for the URL that no prefix
    // matches, which also carries an error text.
    EXPECT_FALSE(results[0].networkError);
    EXPECT_EQ(results[1].body, "generic");
    EXPECT_TRUE(results[2].networkError);
    EXPECT_FALSE(results[2].error.empty());
    EXPECT_EQ(http.Requests(),
              (std::vector<std::string>{"http://127.0.0.1/settings.php?app=and.qm",
                                        "http://127.0.0.1/stats.php?type=invoke", "http://other.invalid/x"}));
}

TEST(ScriptedHttpClient, CancelledRequestsNeverCallBack) {
    MainThreadMailbox mailbox;
    ScriptedHttpClient http(mailbox);
    int calls = 0;
    http.Get("http://127.0.0.1/a", [&](const HttpResult&) { ++calls; });
    http.CancelAll();
    EXPECT_EQ(http.PendingCount(), 0u);
    mailbox.DeliverCompleted();
    EXPECT_EQ(calls, 0);
}

}  // namespace qm
