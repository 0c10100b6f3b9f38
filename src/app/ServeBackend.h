#pragma once
// A development backend for trying a configuration in the real game: serves a configuration
// document at "settings.php", appends the request line of every "stats.php" request to a log and,
// with a database, stores every statistics request and every analytics line ("analytics.php") in it.
// `qm-tool serve-backend --config DOC --port P [--stats-log FILE] [--db FILE.sqlite] [--host ADDR]`.

#include "app/StatsDatabase.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace qm {

class ServeBackend {
public:
    struct Options {
        /// Read on every request, so that an edited document reaches the next start of the game.
        std::string configPath;
        std::string host = "127.0.0.1";
        /// 0 picks a free port.
        int port = 0;
        /// Empty: statistics are only counted.
        std::string statsLog;
        /// Empty: nothing is stored.
        std::string database{};
    };

    explicit ServeBackend(Options options);
    ~ServeBackend();
    ServeBackend(const ServeBackend&) = delete;
    ServeBackend& operator=(const ServeBackend&) = delete;

    /// Opens the database when there is one, then binds the listening socket; false (with `error`)
    /// when either fails.
    bool Bind(std::string& error);
    int Port() const { return port_; }
    /// Serves until Stop; call after Bind.
    void Run();
    /// Safe from any thread.
    void Stop();

    size_t StatsCount() const;

private:
    void AppendStats(const std::string& line);
    void Store(const std::function<bool(StatsDatabase&, std::string&)>& write);

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    size_t statsCount_ = 0;
    std::optional<StatsDatabase> database_;
};

/// `qm-tool serve-backend ARGS...` (args after "serve-backend"); stops on SIGINT or SIGTERM.
/// Returns the exit code.
int RunServeBackend(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm
