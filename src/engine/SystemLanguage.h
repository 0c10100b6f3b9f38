#pragma once

#include <string_view>

namespace qm {

/// The device language, at the grain the game distinguishes. Other is a known language the game does
/// not translate into; Unknown means the system did not say (the "C" locale).
enum class SystemLanguage {
    Unknown,
    Other,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Portuguese,
    Russian,
    Spanish,
};

/// Reads a POSIX locale ("zh_TW.UTF-8", "de_DE@euro") or a BCP 47 tag ("zh-Hant", "pt-BR").
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace qm
