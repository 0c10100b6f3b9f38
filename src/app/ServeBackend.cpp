/*
 * Runs a small HTTP server that hands out a configuration document and records the statistics and
 * analytics requests it receives. RunServeBackend parses the arguments, binds, prints the address
 * and serves until a signal arrives. The handlers run on the server's pool threads, so the
 * counter, the log file and the database are used under one mutex. Bind must succeed before Run,
 * which blocks until Stop is called from another thread.
 */
#include "app/ServeBackend.h"

#include "data/TextFile.h"

#include <httplib.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <thread>

namespace qm {
namespace {

constexpr const char* kUsage =
    "usage: qm-tool serve-backend --config DOC --port P [--stats-log FILE] [--db FILE.sqlite] [--host ADDR]\n"
    "\n"
    "Serves DOC at /settings.php and appends every /stats.php request line to FILE, so that the\n"
    "game started with --backend http://ADDR:P/ plays with DOC. ADDR is 127.0.0.1 unless given;\n"
    "port 0 picks a free one. The line 'serving on URL' tells where. Stops on SIGINT or SIGTERM.\n"
    "With --db, every statistics request and every analytics line the game sends (/analytics.php)\n"
    "is stored in that SQLite file; 'qm-tool stats FILE.sqlite' summarises it.\n";

bool ReadFile(const std::string& path, std::string& text) {
    return static_cast<bool>(ReadTextFile(path, text, file_cap::kConfiguration));
}

// Connections served at once; more wait in the listen queue. With the short timeouts below, silent
// or trickling clients cannot hold every thread for long.
constexpr size_t kConnectionsAtOnce = 64;
constexpr auto kReadTimeout = std::chrono::seconds(1);

}  // namespace

ServeBackend::ServeBackend(Options options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
    // The web page fetches from another origin (scripts/serve-web's port): the browser hands it the
    // answers only when the backend allows any origin.
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // The server takes ownership of the returned pool, hence the bare `new`.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kConnectionsAtOnce); };
    server_->set_read_timeout(kReadTimeout);
    server_->set_write_timeout(std::chrono::seconds(2));
    server_->set_keep_alive_timeout(1);
    server_->Get("/settings.php", [this](const httplib::Request&, httplib::Response& res) {
        std::string text;
        // A document that cannot be read fails only this request; the next one tries the file
        // again.
        if (!ReadFile(options_.configPath, text)) {
            res.status = 500;
            res.set_content("cannot read " + options_.configPath + "\n", "text/plain");
            return;
        }
        res.set_content(text, "application/json");
    });
    server_->Get("/stats.php", [this](const httplib::Request& req, httplib::Response& res) {
        // Rebuilds the request line, such as "GET /stats.php?type=login HTTP/1.1". AppendStats and
        // Store each take the mutex, so they are called one after the other and never nested.
        AppendStats(req.method + " " + req.target + " " + req.version);
        std::map<std::string, std::string> query;
        for (const auto& [key, value] : req.params) query.emplace(key, value);  // the first of a repeated key
        // A failed insert is only logged to stderr; the game still gets "ok".
        Store([&query](StatsDatabase& db, std::string& error) { return db.AddStatsRequest(query, error); });
        res.set_content("ok\n", "text/plain");
    });
    server_->Get("/analytics.php", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string lines = req.get_param_value("lines");
        // The parameter holds several lines: "a\n\nb" makes two inserts, as the empty line is
        // skipped. The first failing insert ends the batch, and the rows before it stay stored.
        // Without the parameter the text is empty and nothing is inserted.
        Store([&lines](StatsDatabase& db, std::string& error) {
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && !db.AddAnalyticsLine(line, error)) return false;
            return true;
        });
        res.set_content("ok\n", "text/plain");
    });
}

ServeBackend::~ServeBackend() { Stop(); }

bool ServeBackend::Bind(std::string& error) {
    // The check on `database_` lets Bind be called again after a failed port without opening the
    // file twice.
    if (!options_.database.empty() && !database_) {
        database_.reset();
        if (std::optional<StatsDatabase> opened = StatsDatabase::Open(options_.database, error)) database_.emplace(std::move(*opened));
        if (!database_) return false;
    }
    if (options_.port == 0) {
        // Gives the port the system picked, or a negative number on failure, so the one test below
        // covers both ways of binding.
        port_ = server_->bind_to_any_port(options_.host);
    } else {
        port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

void ServeBackend::Run() { server_->listen_after_bind(); }

void ServeBackend::Stop() { server_->stop(); }

size_t ServeBackend::StatsCount() const {
    // The handlers raise the count on other threads, so reading it needs the lock too.
    std::lock_guard lock(mutex_);
    return statsCount_;
}

void ServeBackend::AppendStats(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Counted before the log is touched, so the total includes requests whose line could not be
    // written.
    ++statsCount_;
    if (options_.statsLog.empty()) return;
    // Opened anew for each line in append mode, so the log can be moved or deleted while the
    // server runs.
    std::ofstream log(options_.statsLog, std::ios::app | std::ios::binary);
    log << line << '\n';
    // Pushes the buffered line out now, so that a full disk shows up in the check below.
    log.flush();
    if (!log) std::cerr << "serve-backend: cannot append to " << options_.statsLog << "\n";
}

void ServeBackend::Store(const std::function<bool(StatsDatabase&, std::string&)>& write) {
    // Held for the whole write, so the pool threads use the connection one at a time. `write` must
    // not call anything that takes this mutex again.
    std::lock_guard lock(mutex_);
    if (!database_) return;
    std::string error;
    if (!write(*database_, error)) std::cerr << "serve-backend: " << options_.database << ": " << error << "\n";
}

// Returns 2 for wrong arguments, 1 when the document cannot be read or Bind fails, and 0 after
// --help or a finished run.
int RunServeBackend(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ServeBackend::Options options;
    bool havePort = false;
    auto usage = [&](const std::string& why) {
        err << "serve-backend: " << why << "\n" << kUsage;
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not see it
        // as an option: for "--port 8080" at 0 and 1, the loop goes on at 2. False when the option
        // is last.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string text;
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        } else if (a == "--config") {
            if (!value(options.configPath)) return usage("--config needs a file");
        } else if (a == "--stats-log") {
            if (!value(options.statsLog)) return usage("--stats-log needs a file");
        } else if (a == "--db") {
            if (!value(options.database)) return usage("--db needs a file");
        } else if (a == "--host") {
            if (!value(options.host)) return usage("--host needs an address");
        } else if (a == "--port") {
            int port = -1;
            // The number must fill the whole text: "80x" stops at the x and is refused. Empty or
            // overflowing text leaves `port` at -1, which the range check refuses.
            const bool ok =
                value(text) && std::from_chars(text.data(), text.data() + text.size(), port).ptr ==
                                   text.data() + text.size();
            if (!ok || port < 0 || port > 65535) return usage("--port needs a number from 0 to 65535");
            options.port = port;
            havePort = true;
        } else {
            return usage("unknown argument '" + a + "'");
        }
    }
    if (options.configPath.empty() || !havePort) return usage("--config and --port are required");
    std::string probe;
    // Reports a wrong path at once instead of at the game's first request; the text itself is
    // thrown away.
    if (!ReadFile(options.configPath, probe)) {
        err << "serve-backend: cannot read " << options.configPath << "\n";
        return 1;
    }

    // The signals are taken by one waiting thread, so the server's threads never see them.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    // New threads inherit this mask, so it has to be set before the waiter and the server's
    // threads start. sigwait also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);

    ServeBackend backend(options);
    std::string error;
    if (!backend.Bind(error)) {
        err << "serve-backend: " << error << "\n";
        return 1;
    }
    // Prints the port really bound, which matters when 0 was asked for; endl flushes it for a
    // script that waits for the line.
    out << "serving on http://" << options.host << ":" << backend.Port() << "/" << std::endl;
    std::atomic<bool> signalled{false};
    std::thread waiter([&backend, &signalled, quit] {
        int signal = 0;
        sigwait(&quit, &signal);
        // Set before Stop, so that when Run returns because of it, the check below already sees
        // true and sends no second signal.
        signalled = true;
        backend.Stop();
    });
    backend.Run();
    // The server may end without a signal (a failed listen); wake the waiter so it can be joined.
    if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    out << "stopped after " << backend.StatsCount() << " statistics requests" << std::endl;
    return 0;
}

}  // namespace qm
