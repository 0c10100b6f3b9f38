// The development backend: the document at settings.php, statistics lines in the log.

#include "app/ServeBackend.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sstream>
#include <thread>

namespace qm {
namespace {

// The trunc mode drops the earlier document whole, so a shorter text leaves no old tail behind.
// The stream closes when the function returns, so a request sent afterwards reads the new text
// from disk.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be opened gives an empty string, so a log that was never written shows up as
// a failed comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Each test gets its own directory, document, log and running backend. The directory is declared
// first because the initialisers of both paths read it, and it is destroyed last, after the
// backend has gone.
class ServeBackendTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path doc = dir.Path() / "doc.json";
    std::filesystem::path log = dir.Path() / "stats.log";
    std::unique_ptr<ServeBackend> backend;
    std::thread thread;

    void SetUp() override {
        WriteFile(doc, R"({"game_data": {"first": true}})");
        // Port 0 leaves the choice of a free port to the system, so test runs side by side do not
        // collide. The real number comes from Port(), which is why Bind comes before any client is
        // made.
        backend = std::make_unique<ServeBackend>(
            ServeBackend::Options{.configPath = doc.string(), .port = 0, .statsLog = log.string()});
        std::string error;
        ASSERT_TRUE(backend->Bind(error)) << error;
        thread = std::thread([this] { backend->Run(); });
    }
    void TearDown() override {
        // Run() occupies the thread until it is told to stop, so Stop() must come before the join.
        // TearDown also runs when the Bind assertion failed in SetUp; no thread was started then,
        // hence the joinable check.
        backend->Stop();
        if (thread.joinable()) thread.join();
    }
    httplib::Client Client() { return httplib::Client("127.0.0.1", backend->Port()); }
};

TEST_F(ServeBackendTest, ServesTheDocumentAsItIsNow) {
    auto client = Client();
    auto res = client.Get("/settings.php?app=and.qm&user_id=U&ver=1");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"game_data": {"first": true}})");
    // The file changes under a running backend. The next reply must carry the edited text, which a
    // copy kept from the start would not.
    WriteFile(doc, R"({"game_data": {"edited": true}})");
    res = client.Get("/settings.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"game_data": {"edited": true}})");
    // With the document gone, the known path answers 500, while a path the backend does not serve
    // answers 404.
    std::filesystem::remove(doc);
    res = client.Get("/settings.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    res = client.Get("/other.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST_F(ServeBackendTest, AppendsEveryStatisticsRequestLine) {
    auto client = Client();
    for (const char* target : {"/stats.php?app=and.qm&user_id=A&duration=5&type=invoke",
                               "/stats.php?app=and.qm&user_id=A&duration=6&type=quit"}) {
        auto res = client.Get(target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    // The log is read while the backend still runs, so a line has to be in the file by the time
    // its reply arrives. Each line keeps the method, the undecoded query and the HTTP version, in
    // request order.
    EXPECT_EQ(ReadFile(log),
              "GET /stats.php?app=and.qm&user_id=A&duration=5&type=invoke HTTP/1.1\n"
              "GET /stats.php?app=and.qm&user_id=A&duration=6&type=quit HTTP/1.1\n");
    EXPECT_EQ(backend->StatsCount(), 2u);
    // A request for the document is answered but is not counted as statistics, so the count stays
    // at 2.
    EXPECT_TRUE(client.Get("/settings.php"));
    EXPECT_EQ(backend->StatsCount(), 2u);
}

/// A TCP connection to the backend that says nothing, or only the start of a request.
class SilentClient {
public:
    SilentClient(int port, const std::string& opening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to the backend");
        // MSG_NOSIGNAL makes a send to a closed connection return an error; without it, SIGPIPE
        // would end the whole test program.
        if (!opening.empty() && ::send(fd_, opening.data(), opening.size(), MSG_NOSIGNAL) < 0)
            throw std::runtime_error("cannot send");
        // The limit applies to each recv call. When it expires, recv returns -1 with an errno
        // other than ECONNRESET, so ClosedByServer answers false and does not hang.
        timeval wait{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~SilentClient() { ::close(fd_); }
    // The object owns its descriptor; a copy would close the same number twice.
    SilentClient(const SilentClient&) = delete;
    SilentClient& operator=(const SilentClient&) = delete;
    /// True once the server has closed the connection (whatever it said before), within 5 s.
    bool ClosedByServer() {
        char buffer[512];
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got == 0) return true;
            // A reset counts as closed too: TCP may send one when a server closes a socket that
            // still holds unread bytes, such as the half-sent request.
            if (got < 0) return errno == ECONNRESET;
        }
    }

private:
    int fd_ = -1;
};

TEST_F(ServeBackendTest, SilentAndHalfSentConnectionsDoNotHoldUpOtherClients) {
    // Of the 60 connections, the 20 whose index divides by 3 send a request line without the blank
    // line that ends the headers; the other 40 send nothing. All stay open while the real client
    // asks.
    std::vector<std::unique_ptr<SilentClient>> idle;
    for (int i = 0; i < 60; ++i)
        idle.push_back(std::make_unique<SilentClient>(backend->Port(), i % 3 ? "" : "GET /settings.php HTTP/1.1\r\n"));

    const auto start = std::chrono::steady_clock::now();
    httplib::Client client = Client();
    client.set_connection_timeout(std::chrono::seconds(3));
    client.set_read_timeout(std::chrono::seconds(3));
    const auto res = client.Get("/settings.php");
    ASSERT_TRUE(res) << "no answer while 60 connections sit idle: " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // The idle connections must also be dropped by the server itself, as this side never closes
    // them before the check.
    for (auto& connection : idle) EXPECT_TRUE(connection->ClosedByServer());
}

TEST(ServeBackendCommand, RejectsBadArguments) {
    TempDir dir;
    const std::string doc = (dir.Path() / "doc.json").string();
    WriteFile(doc, "{}");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Code 2 stands for a command line that cannot be used, code 1 for a document that cannot be
    // read. 70000 is a number but lies above 65535, the highest port, so it gets the same message
    // as "x".
    const Case cases[] = {
        {{"--port", "0"}, 2, "--config and --port are required"},
        {{"--config", doc}, 2, "--config and --port are required"},
        {{"--config", doc, "--port", "70000"}, 2, "--port needs a number"},
        {{"--config", doc, "--port", "x"}, 2, "--port needs a number"},
        {{"--config", doc, "--port", "0", "--frob"}, 2, "unknown argument '--frob'"},
        {{"--config", (dir.Path() / "missing.json").string(), "--port", "0"}, 1, "cannot read"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunServeBackend(c.args, out, err), c.code);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace qm
