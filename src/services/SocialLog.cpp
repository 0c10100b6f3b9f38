/*
 * Appends app events as JSON lines once initialisation has gone through the mailbox. Init posts a
 * completion that sets the shared initialized flag, and LogAppEvent drops events that come
 * earlier. The completion holds shared copies of both flags, so it can tell that the log is gone
 * without touching it.
 */
#include "services/SocialLog.h"

#include "data/AtomicFile.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace qm {

SocialLog::SocialLog(MainThreadMailbox& mailbox, Storage& storage) : mailbox_(mailbox), storage_(storage) {}

SocialLog::~SocialLog() { *alive_ = false; }

void SocialLog::Init(std::function<void()> done) {
    // Only the first call posts a completion; the callback of a later call is not run.
    if (initStarted_) return;
    initStarted_ = true;
    mailbox_.Post([initialized = initialized_, alive = alive_, done = std::move(done)] {
        if (!*alive) return;
        *initialized = true;
        if (done) done();
    });
}

void SocialLog::ActivateApp() { LogAppEvent("activate_app", {}); }

void SocialLog::LogAppEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (!*initialized_) {
        LogInfo("social log: \"" + eventName + "\" before initialisation; dropped");
        return;
    }
    nlohmann::ordered_json line;
    line["event"] = eventName;
    auto& out = line["parameters"] = nlohmann::ordered_json::object();
    for (const Parameter& p : parameters) {
        // JSON has no NaN or infinity, so such a value is written as null.
        if (const auto* text = std::get_if<std::string>(&p.value))
            out[p.key] = *text;
        else if (const double v = std::get<double>(p.value); std::isfinite(v))
            out[p.key] = v;
        else
            out[p.key] = nullptr;
    }
    // Counts accepted events, even if the append then fails.
    ++events_;
    // Invalid UTF-8 is replaced instead of throwing, and the indent of -1 keeps the event on one
    // line.
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void SocialLog::Append(const std::string& line) {
    const std::string text = line + '\n';
    std::string error;
    if (!AtomicFile::Append(storage_.PathOf(kFileName), {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                            error)) {
        LogError("social log: " + error);
    }
}

}  // namespace qm
