#pragma once
// The real app (GameApp with the headless services) in a temporary data directory, a loopback
// backend whose answers a test sets, and a stand-in game controller that counts what the data
// manager asks of it.

#include "state/DataManager.h"
#include "engine/World.h"
#include "app/GameApp.h"
#include "data/ConfigTestDocs.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"

#include "engine/Handle.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qm::test {

/// A document that parses to true and names its only map, so a test can tell which copy was used.
inline std::string DocNamed(const std::string& mapName) {
    auto doc = WithSettings(MinimalDoc(), 150, 7);
    doc["game_data"]["map"][0]["name"] = mapName;
    return doc.dump();
}

/// A loopback port that is bound but never listens: connections are refused, and no other process
/// can take the port while the test runs.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot reserve a loopback port");
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// An HTTP client whose requests never answer.
class SilentHttp final : public HttpClient {
public:
    std::vector<std::string> urls;
    std::vector<std::chrono::milliseconds> timeouts;

    void Get(const std::string& url, Callback) override {
        urls.push_back(url);
        timeouts.push_back(timeout_);
    }
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    void CancelAll() override { urls.clear(); }
    size_t PendingCount() const override { return urls.size(); }

private:
    std::chrono::milliseconds timeout_{60'000};
};

/// A loopback backend: "settings.php" answers as set (or stalls until released), "stats.php"
/// answers "ok"; every request target is recorded.
class BackendStub {
public:
    BackendStub() {
        server_.set_keep_alive_timeout(1);
        server_.Get("/settings.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            targets_.push_back(req.target);
            changed_.notify_all();
            if (stall_) changed_.wait(lock, [this] { return released_; });
            res.status = status_;
            res.set_content(body_, contentType_);
        });
        server_.Get("/stats.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            targets_.push_back(req.target);
            changed_.notify_all();
            res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that runs: one called before the thread got there would leave
        // the join waiting for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BackendStub() {
        Release();
        server_.stop();
        thread_.join();
    }

    void Answer(int status, std::string body, std::string contentType = "application/json") {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        contentType_ = std::move(contentType);
    }
    void Stall() {
        std::lock_guard lock(mutex_);
        stall_ = true;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    /// Targets of the requests whose path starts with `prefix`, in arrival order.
    std::vector<std::string> Targets(const std::string& prefix) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& t : targets_)
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }
    /// Waits (bounded) until `count` requests under `prefix` have arrived.
    bool WaitFor(const std::string& prefix, size_t count,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] {
            size_t n = 0;
            for (const auto& t : targets_) n += t.rfind(prefix, 0) == 0;
            return n >= count;
        });
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> targets_;
    int status_ = 200;
    std::string body_ = DocNamed("Downloaded");
    std::string contentType_ = "application/json";
    bool stall_ = false;
    bool released_ = false;
};

/// Passes every request on and records its URL and the time limit it was started with.
class RecordingHttp final : public HttpClient {
public:
    explicit RecordingHttp(HttpClient& inner) : inner_(inner) {}
    std::vector<std::string> urls;
    std::vector<std::chrono::milliseconds> timeouts;
    /// Runs as a request starts, before it is passed on.
    std::function<void(const std::string& url)> onGet;

    void Get(const std::string& url, Callback callback) override {
        urls.push_back(url);
        timeouts.push_back(inner_.Timeout());
        if (onGet) onGet(url);
        inner_.Get(url, std::move(callback));
    }
    void SetTimeout(std::chrono::milliseconds timeout) override { inner_.SetTimeout(timeout); }
    std::chrono::milliseconds Timeout() const override { return inner_.Timeout(); }
    void CancelAll() override { inner_.CancelAll(); }
    size_t PendingCount() const override { return inner_.PendingCount(); }

    size_t CountContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& u : urls) n += u.find(part) != std::string::npos;
        return n;
    }

private:
    HttpClient& inner_;
};

/// Stands in for the game controller: registers itself with the data manager when it wakes.
class FakeController : public ComponentOf<FakeController> {
public:
    static inline int setups = 0;
    static inline int saves = 0;
    bool loaded = false;
    int wave = 0;
    float maxBullets = 0;

    void Awake() override {
        DataManager* dm = world().Single<DataManager>();
        if (!dm) return;
        GameSceneLink link;
        link.owner = Handle<Component>(this);
        link.Setup = [this] {
            ++setups;
            loaded = true;
        };
        link.SaveCurrentLevel = [this] {
            ++saves;
            world().Single<DataManager>()->data.levelData->emplace_back();
            world().Single<DataManager>()->Save();
        };
        link.gameLoaded = [this] { return loaded; };
        link.wave = [this] { return wave; };
        link.maxBullets = [this] { return maxBullets; };
        dm->SetGameSceneLink(std::move(link));
    }
};

struct HarnessOptions {
    std::string backend{};  // empty: offline
    bool network = false;
    std::optional<std::string> shipped = DocNamed("Shipped");
    bool introAllowed = false;
    std::string locale = "en_US.UTF-8";
    /// Replaces the HTTP client (for one that never answers).
    HttpClient* http = nullptr;
};

/// Storage that tells a test about every write before it happens.
class ObservedStorage final : public Storage {
public:
    explicit ObservedStorage(Storage& inner) : inner_(inner) {}
    std::function<void(std::string_view name)> beforeWrite;

    std::string DataDirectory() const override { return inner_.DataDirectory(); }
    std::string PathOf(std::string_view name) const override { return inner_.PathOf(name); }
    std::optional<std::string> ReadText(std::string_view name, size_t maxBytes) const override {
        return inner_.ReadText(name, maxBytes);
    }
    bool WriteText(std::string_view name, std::string_view content) override {
        if (beforeWrite) beforeWrite(name);
        return inner_.WriteText(name, content);
    }
    void WriteLater(std::string_view name, std::string content) override {
        if (beforeWrite) beforeWrite(name);
        inner_.WriteLater(name, std::move(content));
    }
    bool Flush(std::string_view name, std::chrono::milliseconds limit) override { return inner_.Flush(name, limit); }
    bool Exists(std::string_view name) const override { return inner_.Exists(name); }
    bool Remove(std::string_view name) override { return inner_.Remove(name); }
    bool Rename(std::string_view from, std::string_view to) override { return inner_.Rename(from, to); }

private:
    Storage& inner_;
};

/// The app with its services. The data directory outlives the app, so a second harness can start
/// again in it (`dataDir`).
class AppHarness {
public:
    explicit AppHarness(HarnessOptions options, std::filesystem::path dataDir = {})
        : dataDir_(dataDir.empty() ? ownDir_.Path() : dataDir),
          services_(ServiceOptions(options, dataDir_)),
          recorder_(options.http ? *options.http : *services_.http),
          storage_(services_.storage),
          app_(AppOptionsFor(options), ServicesFor(), ConfigFor(options)) {
        FakeController::setups = 0;
        FakeController::saves = 0;
        if (options.shipped) app_.SetShippedDocument(*options.shipped);
        app_.scenes().Register(DataManager::kGameScene, [](World& w) {
            w.CreateObject("GameController")->AddComponent<FakeController>();
        });
        app_.Boot();
    }

    GameApp& app() { return app_; }
    World& world() { return app_.world(); }
    DataManager& dm() {
        if (!world().Single<DataManager>()) throw std::logic_error("no data manager");
        return *world().Single<DataManager>();
    }
    RecordingHttp& http() { return recorder_; }
    ObservedStorage& storage() { return storage_; }
    HeadlessServices& services() { return services_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// One frame, after the answers in flight have arrived (as the headless driver does it).
    void Frame() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!services_.WaitForNetwork(std::chrono::milliseconds(20)) &&
               std::chrono::steady_clock::now() < deadline) {
        }
        app_.Frame(1.0 / 60.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames until `done` holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool RunUntilReady(int maxFrames = 600) {
        return RunUntil([this] { return app_.Ready() || !app_.FatalError().empty(); }, maxFrames) &&
               app_.Ready();
    }

    std::optional<std::string> ReadData(const std::string& name) const {
        return services_.storage.ReadText(name, std::size_t{64} << 20);
    }
    void WriteData(const std::string& name, const std::string& text) {
        if (!services_.storage.WriteText(name, text)) throw std::runtime_error("cannot write " + name);
    }
    /// The name of the map that the configuration in use defines.
    std::string MapName() {
        return world().Single<DataManager>() && !dm().gm.levelsData.empty() ? dm().gm.levelsData[0].levelName : "";
    }

private:
    static HeadlessServices::Options ServiceOptions(const HarnessOptions& o,
                                                    const std::filesystem::path& dir) {
        HeadlessServices::Options s;
        s.dataDirectory = dir.string();
        s.network = o.network;
        s.system.locale = o.locale;
        return s;
    }
    static AppOptions AppOptionsFor(const HarnessOptions& o) {
        AppOptions a;
        a.headless = true;
        a.intro = o.introAllowed;
        return a;
    }
    static Config ConfigFor(const HarnessOptions& o) {
        Config c;
        c.backend_url = Config::NormaliseBackendUrl(o.backend);
        return c;
    }
    Services ServicesFor() {
        return Services{services_.mailbox, recorder_,        storage_,      services_.resources,
                        services_.system,  services_.screen, services_.urls,    services_.clock};
    }

    TempDir ownDir_;
    std::filesystem::path dataDir_;
    HeadlessServices services_;
    RecordingHttp recorder_;
    ObservedStorage storage_;
    GameApp app_;
};

}  // namespace qm::test
