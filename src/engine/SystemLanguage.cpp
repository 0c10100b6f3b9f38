/*
 * Turns a locale string into the language values the game distinguishes, and those values into
 * names. A locale loses its encoding and modifier, then its first subtag picks the language from a
 * table; the remaining subtags matter only for Chinese. The environment lookup returns raw text
 * that can be passed to the parser.
 */
#include "engine/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace qm {
namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative char values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "zh" alone says nothing about the script; a script subtag decides first, then the region.
SystemLanguage ChineseVariant(std::string_view rest) {
    // Stays plain Chinese when no listed script or region turns up.
    SystemLanguage byRegion = SystemLanguage::Chinese;
    while (!rest.empty()) {
        // With no separator left, find_first_of gives npos, and min makes the part run to the end.
        const size_t end = std::min(rest.find_first_of("_-"), rest.size());
        const std::string part = Lower(rest.substr(0, end));
        rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
        if (part == "hant") return SystemLanguage::ChineseTraditional;
        if (part == "hans") return SystemLanguage::ChineseSimplified;
        // The first known region wins, but the loop goes on because a script may still follow:
        // "zh-HK-Hans" notes Traditional at "hk", then returns Simplified at "hans".
        if (byRegion != SystemLanguage::Chinese) continue;
        if (part == "tw" || part == "hk" || part == "mo") byRegion = SystemLanguage::ChineseTraditional;
        if (part == "cn" || part == "sg" || part == "my") byRegion = SystemLanguage::ChineseSimplified;
    }
    return byRegion;
}
}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Encoding and modifier never change the language: "ru_RU.KOI8-R", "de_DE@euro".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "zh_TW.UTF-8" arrives here as "zh_TW" and splits into "zh" and "TW", giving
    // ChineseTraditional; without a separator, rest is empty.
    const size_t split = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, split));
    const std::string_view rest =
        split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    if (language.empty() || language == "c" || language == "posix") return SystemLanguage::Unknown;

    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 7> kKnown{{
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
        {"zh", SystemLanguage::Chinese},
    }};
    for (const auto& [code, value] : kKnown) {
        // Only Chinese looks at rest, so "pt-BR" and "pt" both give Portuguese.
        if (language == code) return value == SystemLanguage::Chinese ? ChineseVariant(rest) : value;
    }
    return SystemLanguage::Other;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::Other:
            return "Other";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

std::string LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string counts as unset: with LC_ALL="" and LANG="fr_FR", LANG
        // is used once LC_MESSAGES is unset or empty too.
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

}  // namespace qm
