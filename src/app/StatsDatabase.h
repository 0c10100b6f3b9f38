#pragma once
// The development backend's store: every statistics request (user, type, wave, play time, version,
// time received) and every analytics line, in one SQLite file. Values are always bound parameters,
// so a hostile request is stored as data. Summary answers a designer's first questions.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace qm {

class StatsDatabase {
public:
    struct Summary {
        long long players = 0;
        long long sessions = 0;
        /// Median over players of each one's longest reported play time, in seconds.
        double medianPlayTime = 0;
        /// Players by the highest wave they reported: where they stopped.
        std::map<long long, long long> stopWaves;
        long long adsWatched = 0;
        long long purchases = 0;
        long long statsRequests = 0;
        long long analyticsLines = 0;
    };

    enum class Mode { Write, ReadOnly };

    /// Opens or creates the file with its tables (Write), or opens an existing file to read only,
    /// so that a summary never takes a write lock from the running backend. Waits up to two seconds
    /// for another process's lock. Nothing (and `error`) when it cannot.
    static std::optional<StatsDatabase> Open(const std::string& path, std::string& error,
                                             Mode mode = Mode::Write);
    StatsDatabase(StatsDatabase&& other) noexcept;
    StatsDatabase& operator=(StatsDatabase&&) = delete;
    StatsDatabase(const StatsDatabase&) = delete;
    ~StatsDatabase();

    /// A "stats.php" request's query values, as received. False (with `error`) on a database failure.
    bool AddStatsRequest(const std::map<std::string, std::string>& query, std::string& error);
    /// One analytics line as the game wrote it; its fields are read when it is JSON, and it is kept whole.
    bool AddAnalyticsLine(const std::string& line, std::string& error);

    Summary Summarise() const;
    static std::string Text(const Summary& s);
    static std::string Html(const Summary& s);

private:
    explicit StatsDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace qm
