/*
 * Works out two settings, the backend URL and the market id, from the command line, the
 * environment and a JSON settings file. Gather collects the raw texts of this process; Resolve
 * then picks the winners out of such a set without reading the environment or the disk itself, so
 * it gives the same result for the same sources. An empty text means "not set" at each step.
 */
#include "state/Config.h"

#include "data/TextFile.h"

#include "engine/Log.h"
#include "engine/Storage.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace qm {
namespace {

struct FileSettings {
    std::string backend;
    std::string marketId;
};

FileSettings ReadSettingsFile(const Config::Sources& sources) {
    FileSettings out;
    if (!sources.settingsFile) return out;
    // With exceptions switched off, broken text yields a discarded value. That is no object
    // either, so it ends in the same warning as an array or a bare number.
    const auto json = nlohmann::json::parse(*sources.settingsFile, nullptr, false);
    if (!json.is_object()) {
        LogWarning("settings: " + sources.settingsFilePath + " is not a JSON object; ignored");
        return out;
    }
    auto text = [&](const char* key) -> std::string {
        const auto it = json.find(key);
        // A missing key is normal and stays silent, while a value of the wrong type is logged.
        // Both come back empty and so count as unset.
        if (it == json.end()) return {};
        if (!it->is_string()) {
            LogWarning("settings: " + sources.settingsFilePath + ": \"" + key + "\" is not a text; ignored");
            return {};
        }
        return it->get<std::string>();
    };
    out.backend = text("backend_url");
    out.marketId = text("android_market_id");
    return out;
}

// Hands back a reference to one of its arguments, so all three must outlive the use of the result.
// The last one is returned even when it is empty.
const std::string& FirstSet(const std::string& a, const std::string& b, const std::string& c) {
    return !a.empty() ? a : !b.empty() ? b : c;
}

}  // namespace

std::string Config::NormaliseBackendUrl(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

Config Config::Resolve(const Sources& sources) {
    // The file is only read when something is left for it to decide, so a broken file cannot
    // disturb a run that names both settings elsewhere.
    const bool needFile = (sources.commandLineBackend.empty() && sources.environmentBackend.empty()) ||
                          (sources.commandLineMarketId.empty() && sources.environmentMarketId.empty());
    const FileSettings file = needFile ? ReadSettingsFile(sources) : FileSettings{};
    Config config;
    config.backend_url =
        NormaliseBackendUrl(FirstSet(sources.commandLineBackend, sources.environmentBackend, file.backend));
    const std::string& market =
        FirstSet(sources.commandLineMarketId, sources.environmentMarketId, file.marketId);
    // An unset market id keeps the member's default, whereas an unset URL stays empty and means
    // offline.
    if (!market.empty()) config.android_market_id = market;
    return config;
}

Config::Sources Config::Gather(std::string commandLineBackend, std::string commandLineMarketId,
                               const Storage& storage) {
    Sources s;
    s.commandLineBackend = std::move(commandLineBackend);
    s.commandLineMarketId = std::move(commandLineMarketId);
    // getenv returns null for an unset variable, and a std::string must not be assigned from null.
    if (const char* v = std::getenv(kBackendVariable)) s.environmentBackend = v;
    if (const char* v = std::getenv(kMarketIdVariable)) s.environmentMarketId = v;
    s.settingsFile = storage.ReadText(kSettingsFile, file_cap::kSettings);
    s.settingsFilePath = storage.PathOf(kSettingsFile);
    return s;
}

}  // namespace qm
