#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace qm {

/// A loopback HTTP server on a free port for client tests:
/// /ok 200 with a body, /error 500 with a text page, /slow answers after `slowDelay` (or at shutdown),
/// /echo returns the request target as received, /redirect-ok and /redirect-file redirect,
/// /chain/N redirects N times before /ok, /redirect-to?url=U redirects to U (query kept out of U).
class LocalHttpServer {
public:
    static constexpr const char* kOkBody = "{\"game_data\":{}}";
    static constexpr const char* kErrorBody = "Internal Server Error: the database is down";

    explicit LocalHttpServer(std::chrono::milliseconds slowDelay = std::chrono::seconds(10)) {
        server_.set_keep_alive_timeout(1);
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kOkBody, "application/json");
        });
        server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(kErrorBody, "text/plain");
        });
        server_.Get("/slow", [this, slowDelay](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            stopped_.wait_for(lock, slowDelay, [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.target, "text/plain");
        });
        server_.Get("/redirect-ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1].str());
            res.set_redirect(left > 0 ? "/chain/" + std::to_string(left - 1) : "/ok");
        });
        server_.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("url"));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        // The socket already listens, so requests queue up even before this thread runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that runs: one called before the thread got there would leave
        // the join waiting for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port_) + target;
    }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qm
