#pragma once
// Endpoint settings of the backend. The fixed texts are constants; the backend base URL and the
// store identifier are settings, taken from the command line, else the environment, else the
// settings file in the data directory.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class Storage;

struct Config {
    static constexpr std::string_view endpoint_plan = "ads.php";
    static constexpr std::string_view endpoint_action = "ad.php";
    static constexpr std::string_view endpoint_settings = "settings.php";
    static constexpr std::string_view endpoint_stats = "stats.php";
    static constexpr std::string_view ios_market_id = "";
    static constexpr std::string_view android_game_id = "and.qm";
    static constexpr std::string_view ios_game_id = "ios.qm";
    static constexpr std::string_view savedata_file = "qm.dat";
    static constexpr std::string_view json_file = "data.json";

    static constexpr std::string_view kDefaultMarketId = "org.qm.game";
    /// The settings file in the data directory: {"backend_url": "...", "android_market_id": "..."}.
    static constexpr std::string_view kSettingsFile = "backend.json";
    static constexpr const char* kBackendVariable = "QM_BACKEND_URL";
    static constexpr const char* kMarketIdVariable = "QM_STORE_ID";

    /// Prefix of every backend request, ending in "/"; empty means offline.
    std::string backend_url;
    std::string android_market_id{kDefaultMarketId};

    bool Offline() const { return backend_url.empty(); }

    /// Where the two settings may come from, first match wins; an empty text counts as unset.
    struct Sources {
        std::string commandLineBackend{};
        std::string commandLineMarketId{};
        std::string environmentBackend{};
        std::string environmentMarketId{};
        /// The settings file's text, when there is one, and its path for messages.
        std::optional<std::string> settingsFile{};
        std::string settingsFilePath{};
    };
    static Config Resolve(const Sources& sources);
    /// The sources of this process: the given command-line values, getenv and the settings file in
    /// `storage`'s directory.
    static Sources Gather(std::string commandLineBackend, std::string commandLineMarketId,
                          const Storage& storage);

    /// Appends the "/" that every request path relies on; empty stays empty.
    static std::string NormaliseBackendUrl(std::string url);
};

}  // namespace qm
