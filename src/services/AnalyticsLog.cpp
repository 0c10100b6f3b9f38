/*
 * Turns each event into one JSON line and hands it to the log file and, when a backend is set, to
 * the poster; the event itself joins a short in-memory list. All logging calls meet in Write,
 * which drops events until SetCollectionEnabled(true). User id and screen are kept here and
 * stamped on each later line.
 */
#include "services/AnalyticsLog.h"

#include "data/AtomicFile.h"

#include "services/AnalyticsPoster.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>

namespace qm {
namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder of the whole epoch count is the part within the second: 1700000000123 ms gives
    // 123, printed as .123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(Storage& storage) : storage_(storage) {}

// Defined here because unique_ptr must see the complete AnalyticsPoster to delete it, and the
// header only declares it.
AnalyticsLog::~AnalyticsLog() = default;

void AnalyticsLog::SetBackend(HttpClient& http, const std::string& backendUrl) {
    poster_ = backendUrl.empty() ? nullptr : std::make_unique<AnalyticsPoster>(http, backendUrl);
}

void AnalyticsLog::Pump(double now) {
    // Kept even without a poster: Write queues lines with the time of the last Pump or SetNow.
    now_ = now;
    if (poster_) poster_->Pump(now);
}

void AnalyticsLog::Flush() {
    if (poster_) poster_->Flush();
}

void AnalyticsLog::LogLogin() { Write({"login", std::nullopt, std::nullopt}); }

void AnalyticsLog::LogEvent(const std::string& eventName) { Write({eventName, std::nullopt, std::nullopt}); }

void AnalyticsLog::LogEvent(const std::string& eventName, const std::string& parameter, double value) {
    Write({eventName, parameter, value});
}

void AnalyticsLog::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    // Set before Write so that the screen_view line already carries the new screen.
    screen_ = screenName;
    Write({"screen_view", screenClass, std::nullopt});
}

std::string AnalyticsLog::Line(const Event& event, const std::string& time) const {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["user"] = userId_;
    line["screen"] = screen_;
    line["event"] = event.name;
    line["parameter"] = event.parameter ? nlohmann::ordered_json(*event.parameter) : nullptr;
    // JSON has no infinity or NaN: such a value is written as null.
    line["value"] = event.value && std::isfinite(*event.value) ? nlohmann::ordered_json(*event.value) : nullptr;
    // Invalid UTF-8 in a text is replaced rather than stopping the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsLog::Write(Event event) {
    if (!enabled_) return;
    const std::string line = Line(event, UtcNow());
    const std::string text = line + '\n';
    std::string error;
    // Append runs for every enabled event, but only the first failure is logged; the line still
    // goes to the poster and the event to the recent list.
    if (!AtomicFile::Append(storage_.PathOf(kFileName), {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                            error) &&
        !writeFailed_) {
        writeFailed_ = true;
        LogError("analytics: " + error);
    }
    if (poster_) poster_->Add(line, now_);
    recent_.push_back(std::move(event));
    // The 51st event pushes out the oldest.
    if (recent_.size() > kRecentEvents) recent_.pop_front();
}

}  // namespace qm
