#pragma once

#include "engine/SystemInfo.h"

#include <string>

namespace qm {

class HeadlessSystemInfo final : public SystemInfo {
public:
    struct Options {
        /// A locale such as "de_DE.UTF-8" or "zh-Hant"; empty reads LC_ALL, LC_MESSAGES, then LANG.
        std::string locale;
        DevicePlatform platform = DevicePlatform::Linux;
        std::string appVersion = QM_VERSION;
    };

    HeadlessSystemInfo() : HeadlessSystemInfo(Options{}) {}
    explicit HeadlessSystemInfo(Options options);

    SystemLanguage Language() const override { return language_; }
    DevicePlatform Platform() const override { return platform_; }
    std::string AppVersion() const override { return appVersion_; }

private:
    SystemLanguage language_;
    DevicePlatform platform_;
    std::string appVersion_;
};

}  // namespace qm
