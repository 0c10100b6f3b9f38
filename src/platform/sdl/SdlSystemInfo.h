#pragma once
// What the desktop says about the player: preferred languages, as SDL reads them from the system,
// and the platform the game runs on.

#include <string>
#include <vector>

#include "engine/SystemInfo.h"

namespace qm {

class SdlSystemInfo final : public SystemInfo {
public:
    struct Options {
        /// Overrides the system's locales when set ("de_DE.UTF-8", "zh-Hant").
        std::string locale;
        std::string appVersion = QM_VERSION;
    };

    SdlSystemInfo() : SdlSystemInfo(Options{}) {}
    explicit SdlSystemInfo(Options options);

    /// Locales in order of preference as "language" or "language-COUNTRY" ("de-DE", "zh-CN").
    static std::vector<std::string> PreferredLocales();
    /// The environment's locale (LocaleFromEnvironment), else the first preferred locale; empty
    /// when neither names one.
    static std::string PrimaryLocale();
    static DevicePlatform PlatformFromName(const std::string& sdlPlatform);

    SystemLanguage Language() const override { return language_; }
    DevicePlatform Platform() const override { return platform_; }
    std::string AppVersion() const override { return appVersion_; }

private:
    SystemLanguage language_;
    DevicePlatform platform_;
    std::string appVersion_;
};

}  // namespace qm
