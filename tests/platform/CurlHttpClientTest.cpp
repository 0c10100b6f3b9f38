/*
 * Exercises the HTTP client against a loopback server in the same process, checking which answers
 * count as network errors and when callbacks run. A request passes through two stages: the
 * transfer finishes off the main thread and its result waits in the mailbox, then DeliverCompleted
 * runs the callback on the calling thread. The tests therefore wait first and deliver second,
 * through Settle, or by polling when a slow transfer would keep the client from going idle. The
 * later tests break that path at different points, by timeout, cancel or destruction, and check
 * which callbacks still run.
 */
#include "platform/LocalHttpServer.h"
#include "platform/headless/CurlHttpClient.h"

#include "engine/MainThreadMailbox.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qm {
namespace {
using namespace std::chrono_literals;

/// A loopback port that is bound but never listens, so a connection is refused and no other
/// process can take the port while the test runs.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0 in the zeroed address lets the kernel pick a free port; getsockname then reads
        // back the one it picked. There is deliberately no listen() call, since that would make
        // connections succeed.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot reserve a loopback port");
        }
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/settings.php"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class CurlHttpClientTest : public testing::Test {
protected:
    /// Lets the worker finish every transfer, then runs the callbacks as a frame start would.
    void Settle(std::chrono::milliseconds limit = 10s) {
        // A failed ASSERT returns from Settle only, not from the calling test, so the callbacks
        // are then not run and the test's own checks still execute.
        ASSERT_TRUE(http.WaitUntilIdle(limit)) << "requests still running after " << limit.count() << " ms";
        mailbox.DeliverCompleted();
    }

    LocalHttpServer server;  // declared first: the client goes away before the server
    // Must be declared before http, which is constructed from it; members are destroyed in
    // reverse, so the mailbox also outlives the client.
    MainThreadMailbox mailbox;
    CurlHttpClient http{mailbox};
};

TEST_F(CurlHttpClientTest, AnswersOfEveryStatusAreNotNetworkErrors) {
    ClosedPort closed;
    LocalHttpServer elsewhere;  // a second origin that must never see the player's query
    const std::string port = std::to_string(server.Port());
    // The target is put into the query unescaped, which works because none of the URLs passed here
    // contains an '&' that would cut the value short.
    const auto redirectTo = [&](const std::string& url) { return server.Url("/redirect-to?url=" + url); };
    struct Case {
        const char* name;
        std::string url;
        bool networkError;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"ok", server.Url("/ok"), false, 200, LocalHttpServer::kOkBody},
        {"error page goes to the caller", server.Url("/error"), false, 500, LocalHttpServer::kErrorBody},
        {"unknown path", server.Url("/missing"), false, 404, ""},
        {"redirect followed", server.Url("/redirect-ok"), false, 200, LocalHttpServer::kOkBody},
        {"query passed unescaped", server.Url("/echo?app=and.qm&user_id=u-1&ver=0.1.0&type=start"), false,
         200, "/echo?app=and.qm&user_id=u-1&ver=0.1.0&type=start"},
        {"connection refused", closed.Url(), true, 0, ""},
        {"local files are not fetched", "file:///etc/hostname", true, 0, ""},
        {"redirect to a local file refused", server.Url("/redirect-file"), true, 0, ""},
        {"three redirects followed", server.Url("/chain/2"), false, 200, LocalHttpServer::kOkBody},
        {"a fourth redirect refused", server.Url("/chain/3"), true, 0, ""},
        {"absolute redirect to the same origin", redirectTo(server.Url("/ok")), false, 200,
         LocalHttpServer::kOkBody},
        {"redirect to another port refused", redirectTo(elsewhere.Url("/echo")), true, 0, ""},
        {"redirect to another host name refused", redirectTo("http://localhost:" + port + "/echo"), true, 0,
         ""},
        {"redirect to another scheme refused", redirectTo("https://127.0.0.1:" + port + "/ok"), true, 0, ""},
        {"malformed url", "http://127.0.0.1:99999/x", true, 0, ""},
    };
    // Sized before the first request because the callbacks index into it. Each case gets a list
    // rather than one slot, so that a callback run twice, or not at all, shows up in the size
    // check.
    std::vector<std::vector<HttpResult>> results(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        http.Get(cases[i].url, [&results, i](const HttpResult& result) { results[i].push_back(result); });
    }
    Settle();

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(results[i].size(), 1u) << c.name;
        const HttpResult& r = results[i][0];
        EXPECT_EQ(r.networkError, c.networkError) << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.body, c.body) << c.name;
        // The error text is filled exactly when networkError is set; a 500 page leaves it empty.
        EXPECT_EQ(r.error.empty(), !c.networkError) << c.name << ": " << r.error;
    }
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, ResultsArriveOnlyWhenTheMainThreadDelivers) {
    std::vector<std::string> bodies;
    std::optional<std::thread::id> calledOn;
    http.Get(server.Url("/ok"), [&](const HttpResult& result) {
        calledOn = std::this_thread::get_id();
        bodies.push_back(result.body);
        // A callback may start the next request; it is answered at a later delivery.
        http.Get(server.Url("/echo?second"),
                 [&](const HttpResult& second) { bodies.push_back(second.body); });
    });

    ASSERT_TRUE(http.WaitUntilIdle(10s));
    EXPECT_TRUE(bodies.empty()) << "a result arrived before the frame's delivery";
    EXPECT_EQ(mailbox.PendingCount(), 1u);
    // Idle means that no transfer is running. The finished request still counts as pending until
    // its callback has been delivered.
    EXPECT_EQ(http.PendingCount(), 1u);

    mailbox.DeliverCompleted();
    EXPECT_EQ(bodies, std::vector<std::string>{LocalHttpServer::kOkBody});
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    // The first request has left the count, and this one is the request its callback started.
    EXPECT_EQ(http.PendingCount(), 1u);

    Settle();
    EXPECT_EQ(bodies, (std::vector<std::string>{LocalHttpServer::kOkBody, "/echo?second"}));
    // With nothing outstanding, another delivery must leave the list as it is.
    Settle();
    EXPECT_EQ(bodies.size(), 2u) << "a result was delivered twice";
}

TEST_F(CurlHttpClientTest, TimeoutIsANetworkError) {
    // /slow holds its answer for 10 seconds by default, so only the 300 ms limit can end this
    // request within the bounds used below.
    http.SetTimeout(300ms);
    EXPECT_EQ(http.Timeout(), 300ms);
    std::vector<HttpResult> results;
    const auto start = std::chrono::steady_clock::now();
    http.Get(server.Url("/slow"), [&](const HttpResult& result) { results.push_back(result); });
    Settle(8s);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].networkError);
    EXPECT_TRUE(results[0].body.empty());
    EXPECT_NE(results[0].error.find("timed out"), std::string::npos) << results[0].error;
    EXPECT_LT(elapsed, 5s) << "the timeout did not cut the transfer short";
}

TEST_F(CurlHttpClientTest, SlowRequestDoesNotHoldUpOthersAndCancelDropsIt) {
    int slowCalls = 0;
    std::vector<long> statuses;
    http.Get(server.Url("/slow"), [&](const HttpResult&) { ++slowCalls; });
    http.Get(server.Url("/ok"), [&](const HttpResult& result) { statuses.push_back(result.status); });

    const auto deadline = std::chrono::steady_clock::now() + 8s;
    // Settle cannot be used here: it waits for every transfer, including the slow one. Delivering
    // in a loop lets the quick answer through while /slow is still held.
    while (statuses.empty() && std::chrono::steady_clock::now() < deadline) {
        mailbox.DeliverCompleted();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(statuses, std::vector<long>{200});
    EXPECT_EQ(http.PendingCount(), 1u);

    const auto cancelAt = std::chrono::steady_clock::now();
    http.CancelAll();
    EXPECT_EQ(http.PendingCount(), 0u);
    // Going idle within 2 seconds shows that the transfer was really aborted; left alone, it would
    // run for about 10.
    Settle(2s);
    EXPECT_LT(std::chrono::steady_clock::now() - cancelAt, 2s);
    EXPECT_EQ(slowCalls, 0);

    // Still usable after a cancel.
    http.Get(server.Url("/ok"), [&](const HttpResult& result) { statuses.push_back(result.status); });
    Settle();
    EXPECT_EQ(statuses, (std::vector<long>{200, 200}));
}

TEST_F(CurlHttpClientTest, CancelDropsResultsAlreadyWaitingInTheMailbox) {
    int calls = 0;
    http.Get(server.Url("/ok"), [&](const HttpResult&) { ++calls; });
    ASSERT_TRUE(http.WaitUntilIdle(10s));
    // Makes sure the result has reached the mailbox, so that the cancel below hits a finished
    // request and not a running one.
    ASSERT_EQ(mailbox.PendingCount(), 1u);
    http.CancelAll();
    mailbox.DeliverCompleted();
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, GetOffTheMainThreadIsRefused) {
    bool refused = false;
    // The exception is caught inside the thread, since one that escaped a thread function would
    // terminate the process. The join comes before refused is read, so the flag needs no lock.
    std::thread([&] {
        try {
            http.Get(server.Url("/ok"), [](const HttpResult&) {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(CurlHttpClientShutdown, DestroyingTheClientAbortsTransfersAndLaterDeliveryIsSafe) {
    LocalHttpServer server;
    MainThreadMailbox mailbox;
    int calls = 0;
    // Held in an optional so that the test can destroy the client at a chosen moment while the
    // mailbox and the server live on.
    std::optional<CurlHttpClient> http(std::in_place, mailbox);
    http->Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
    http->Get(server.Url("/ok"), [&](const HttpResult&) { ++calls; });
    // Let the quick one finish into the mailbox while the slow one is still on the wire.
    const auto deadline = std::chrono::steady_clock::now() + 8s;
    while (mailbox.PendingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(mailbox.PendingCount(), 1u);

    const auto start = std::chrono::steady_clock::now();
    // One request is in flight and one result is waiting. Destruction must give up the first
    // instead of sitting out its 10 seconds.
    http.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "shutdown waited for the slow transfer";
    // The waiting entry belongs to a client that no longer exists; delivering it must run neither
    // callback.
    mailbox.DeliverCompleted();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace qm
