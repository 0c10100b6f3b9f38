/*
 * Keeps player statistics in an SQLite file and turns them into a summary. Open yields the
 * connection, creating the tables unless the mode is read-only; the two Add methods then insert
 * one row per request or line, and Summarise reads both tables into plain numbers that Text and
 * Html lay out. Fields that are missing or malformed become NULL rather than losing the row. The
 * object owns the connection and closes it when destroyed.
 */
#include "app/StatsDatabase.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <sstream>

namespace qm {
namespace {

// Run at each writable open. Tables that exist are left as they are, so a column added here does
// not reach older files.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS stats (id INTEGER PRIMARY KEY, user TEXT, type TEXT, wave INTEGER,"
    " play_time INTEGER, version TEXT, received INTEGER);"
    "CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY, time TEXT, user TEXT, screen TEXT,"
    " event TEXT, parameter TEXT, value REAL, line TEXT, received INTEGER);";

long long Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Accepts a value only if the whole text is a number that fits: "12" gives 12, while "12s", empty
// text and an overflowing number give nothing, which is stored as NULL.
std::optional<long long> Integer(const std::map<std::string, std::string>& query, const char* key) {
    auto it = query.find(key);
    if (it == query.end()) return std::nullopt;
    long long v = 0;
    const auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    if (ec != std::errc() || end != it->second.data() + it->second.size()) return std::nullopt;
    return v;
}

// A missing key becomes NULL, but a key with no value stays an empty text.
std::optional<std::string> QueryText(const std::map<std::string, std::string>& query, const char* key) {
    auto it = query.find(key);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
}

/// One prepared statement, finalised on every path out.
class Statement {
public:
    // On bad SQL or a missing table the pointer stays null, which ok() reports; finalising null
    // does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    // Parameters are numbered from 1, unlike the result columns of Int, which start at 0.
    void Bind(int i, const std::optional<std::string>& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once. The callers pass temporaries that
        // are gone before Step runs.
        if (v) sqlite3_bind_text(stmt_, i, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_null(stmt_, i);
    }
    void Bind(int i, std::optional<long long> v) {
        if (v) sqlite3_bind_int64(stmt_, i, *v);
        else sqlite3_bind_null(stmt_, i);
    }
    void Bind(int i, std::optional<double> v) {
        if (v) sqlite3_bind_double(stmt_, i, *v);
        else sqlite3_bind_null(stmt_, i);
    }
    int Step() { return sqlite3_step(stmt_); }
    // SQLite turns NULL into 0 here.
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The first column of the first row, or 0 when the query cannot be prepared or gives no row.
long long Single(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    return s.ok() && s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

}  // namespace

std::optional<StatsDatabase> StatsDatabase::Open(const std::string& path, std::string& error, Mode mode) {
    sqlite3* db = nullptr;
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually gives out a handle even when opening fails, so it must be closed, and
        // only after its message has been copied.
        sqlite3_close(db);
        return std::nullopt;
    }
    // Before anything touches the file: the backend may be writing at this very moment.
    sqlite3_busy_timeout(db, 2000);
    // A read-only connection cannot create tables. If the file has none, the queries in Summarise
    // fail to prepare and their counts come out as 0.
    if (mode == Mode::ReadOnly) return StatsDatabase(db);
    char* message = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = path + ": " + (message ? message : "cannot create the tables");
        sqlite3_free(message);
        sqlite3_close(db);
        return std::nullopt;
    }
    return StatsDatabase(db);
}

// The source gives up its handle, so its destructor closes null, which does nothing, and the
// connection is closed only once.
StatsDatabase::StatsDatabase(StatsDatabase&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

StatsDatabase::~StatsDatabase() { sqlite3_close(db_); }

bool StatsDatabase::AddStatsRequest(const std::map<std::string, std::string>& query, std::string& error) {
    // The columns have other names than the query: "level" goes to wave, "duration" to play_time
    // and "ver" to version.
    Statement s(db_, "INSERT INTO stats (user, type, wave, play_time, version, received) VALUES (?, ?, ?, ?, ?, ?)");
    // The comma sets the error text first and then returns false.
    if (!s.ok()) return error = sqlite3_errmsg(db_), false;
    s.Bind(1, QueryText(query, "user_id"));
    s.Bind(2, QueryText(query, "type"));
    s.Bind(3, Integer(query, "level"));
    s.Bind(4, Integer(query, "duration"));
    s.Bind(5, QueryText(query, "ver"));
    s.Bind(6, std::optional<long long>(Now()));
    if (s.Step() != SQLITE_DONE) return error = sqlite3_errmsg(db_), false;
    return true;
}

bool StatsDatabase::AddAnalyticsLine(const std::string& line, std::string& error) {
    // With exceptions off, broken JSON gives a value that is not an object. All fields below are
    // then NULL, but the raw line is still stored.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    auto field = [&](const char* key) -> std::optional<std::string> {
        if (!json.is_object() || !json.contains(key)) return std::nullopt;
        const auto& v = json[key];
        // Only strings count: a numeric "user" is stored as NULL, not converted.
        return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
    };
    std::optional<double> value;
    if (json.is_object() && json.contains("value") && json["value"].is_number()) value = json["value"].get<double>();
    Statement s(db_,
                "INSERT INTO analytics (time, user, screen, event, parameter, value, line, received)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s.ok()) return error = sqlite3_errmsg(db_), false;
    s.Bind(1, field("time"));
    s.Bind(2, field("user"));
    s.Bind(3, field("screen"));
    s.Bind(4, field("event"));
    s.Bind(5, field("parameter"));
    s.Bind(6, value);
    s.Bind(7, std::optional<std::string>(line));
    s.Bind(8, std::optional<long long>(Now()));
    if (s.Step() != SQLITE_DONE) return error = sqlite3_errmsg(db_), false;
    return true;
}

StatsDatabase::Summary StatsDatabase::Summarise() const {
    // UNION drops duplicates, so a player found in both tables counts once. "User: " has six
    // characters, so substr from 7 turns "User: 42" into "42", the form the stats table holds.
    Summary out;
    // A player is a user id seen in either table; analytics names them "User: " + id.
    out.players = Single(db_,
                         "SELECT COUNT(*) FROM (SELECT user FROM stats WHERE user IS NOT NULL UNION"
                         " SELECT substr(user, 7) FROM analytics WHERE user LIKE 'User: %')");
    // Every start of the game logs in once.
    out.sessions = Single(db_, "SELECT COUNT(*) FROM analytics WHERE event = 'login'");
    out.adsWatched = Single(db_, "SELECT COUNT(*) FROM stats WHERE type = 'watched_ad'");
    // A bare underscore in LIKE matches any character. Escaped, it stands for itself, so
    // "iap_gold" counts and "iapxgold" does not.
    out.purchases = Single(db_, "SELECT COUNT(*) FROM stats WHERE type LIKE 'iap\\_%' ESCAPE '\\'");
    out.statsRequests = Single(db_, "SELECT COUNT(*) FROM stats");
    out.analyticsLines = Single(db_, "SELECT COUNT(*) FROM analytics");

    std::vector<long long> times;
    {
        // One row per player with the longest play time and highest wave reported. MAX skips
        // NULLs; a player with no number at all counts as 0.
        Statement s(db_, "SELECT MAX(play_time), MAX(wave) FROM stats WHERE user IS NOT NULL GROUP BY user");
        while (s.ok() && s.Step() == SQLITE_ROW) {
            times.push_back(s.Int(0));
            ++out.stopWaves[s.Int(1)];
        }
    }
    // With no players there is no middle element to read, so the median keeps its initial value.
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        // Sorted times 10, 20, 40 give the middle one, 20; with 100 added, the two middle ones
        // give (20 + 40) / 2 = 30. Converting first keeps the half that integer division would
        // drop.
        out.medianPlayTime = n % 2 ? static_cast<double>(times[n / 2])
                                   : (static_cast<double>(times[n / 2 - 1]) + static_cast<double>(times[n / 2])) / 2;
    }
    return out;
}

std::string StatsDatabase::Text(const Summary& s) {
    std::ostringstream out;
    out << "players: " << s.players << "\n"
        << "sessions: " << s.sessions << "\n"
        << "median play time: " << s.medianPlayTime << " s\n"
        << "ads watched: " << s.adsWatched << "\n"
        << "purchases: " << s.purchases << "\n"
        << "wave where players stop (players):\n";
    // Starting at 1 keeps the divisor below from being 0.
    long long most = 1;
    for (const auto& [wave, players] : s.stopWaves) most = std::max(most, players);
    // The largest group gets 40 marks and the others their share, rounded down: 3 players against
    // 10 give 3 * 40 / 10 = 12, and 1 against 50 gives none. Multiplying comes first, since 3 / 10
    // would already be 0.
    for (const auto& [wave, players] : s.stopWaves)
        out << "  " << wave << "\t" << players << "\t" << std::string(static_cast<size_t>(players * 40 / most), '#')
            << "\n";
    out << "(" << s.statsRequests << " statistics requests, " << s.analyticsLines << " analytics lines)\n";
    return out.str();
}

// The same figures as Text in a self-contained page. The inserted values are numbers; a text value
// would need HTML escaping.
std::string StatsDatabase::Html(const Summary& s) {
    std::ostringstream out;
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Player statistics</title><style>"
           "body{font-family:sans-serif;margin:2em}td,th{padding:2px 10px;text-align:left}"
           ".bar{background:#3D6FB6;height:14px}</style></head><body><h1>Player statistics</h1><table>"
        << "<tr><th>players</th><td>" << s.players << "</td></tr>"
        << "<tr><th>sessions</th><td>" << s.sessions << "</td></tr>"
        << "<tr><th>median play time</th><td>" << s.medianPlayTime << " s</td></tr>"
        << "<tr><th>ads watched</th><td>" << s.adsWatched << "</td></tr>"
        << "<tr><th>purchases</th><td>" << s.purchases << "</td></tr></table>"
        << "<h2>Wave where players stop</h2><table><tr><th>wave</th><th>players</th><th></th></tr>";
    long long most = 1;
    for (const auto& [wave, players] : s.stopWaves) most = std::max(most, players);
    // Scaled as in Text, but to 400 pixels: 3 players against 10 give a bar of 120.
    for (const auto& [wave, players] : s.stopWaves)
        out << "<tr><td>" << wave << "</td><td>" << players << "</td><td><div class=\"bar\" style=\"width:"
            << players * 400 / most << "px\"></div></td></tr>";
    out << "</table><p>" << s.statsRequests << " statistics requests, " << s.analyticsLines
        << " analytics lines</p></body></html>\n";
    return out.str();
}

}  // namespace qm
