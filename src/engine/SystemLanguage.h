#pragma once

#include <string>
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

/// The locale the environment selects for messages, as POSIX resolves it: the first non-empty of
/// LC_ALL, LC_MESSAGES and LANG; empty when none is set. Every front end takes the first start's
/// language from it, so a window and a headless run of one machine agree.
std::string LocaleFromEnvironment();

}  // namespace qm
