#pragma once
// What the desktop says about the player: preferred languages, as SDL reads them from the system.

#include <string>
#include <vector>

namespace qm {

class SdlSystemInfo {
public:
    /// Locales in order of preference as "language" or "language-COUNTRY" ("de-DE", "zh-CN").
    static std::vector<std::string> PreferredLocales();
    /// The first preferred locale; empty when the system names none (the "C" locale).
    static std::string PrimaryLocale();
};

}  // namespace qm
