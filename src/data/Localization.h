#pragma once
// The localisation lookup: the English text is the key, and the table of the current locale gives
// its translation. Tables are the shipped resources "locales/<code>" (gettext .po), read on first
// use of a locale. A key without a translation, a missing or unreadable table, or a translation
// whose placeholders are malformed all show the English text: a label is never left empty.
//
// Code that writes a player-visible text calls Tr or TrFormat with the English text written out as
// a string literal in the call, which is how `qm-tool i18n check` finds it.

#include "data/PoCatalog.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Resources;

class Localization {
public:
    /// The seven locale codes the game ships, English first.
    static const std::vector<std::string>& Codes();
    static constexpr const char* kEnglish = "en-US";

    /// The game's lookup, set by its owner for as long as it lives (nullptr: texts stay English).
    static Localization* current;

    explicit Localization(const Resources* resources = nullptr) : resources_(resources) {}

    /// Switches to `code`, reading its table when it is first used. An unknown code keeps the English
    /// texts (logged once).
    void SetLocale(const std::string& code);
    const std::string& locale() const { return locale_; }
    /// Puts a table in place of the shipped one (tests, tools).
    void SetTable(const std::string& code, PoCatalog catalog);

    std::string Translate(std::string_view key) const;
    /// A number as the locale writes it: German, French, Spanish, Portuguese and Russian players
    /// read "32,5", English and Chinese ones "32.5". Only shown text: saved state and configuration
    /// keep the invariant form (TextFormat::Number).
    std::string Number(float value) const;
    static char DecimalSeparator(std::string_view code);
    /// The translation with {n} filled; the English pattern when the translation's placeholders are
    /// malformed; the key itself when even that cannot be filled.
    std::string Format(std::string_view key, const std::vector<std::string>& args) const;

private:
    const PoCatalog* Table() const;

    const Resources* resources_;
    std::string locale_ = kEnglish;
    std::map<std::string, PoCatalog> tables_;
};

/// The translation of an English text in the current locale.
std::string Tr(std::string_view key);
/// The translation of an English pattern with {0}, {1}, ... filled by `args`.
std::string TrFormat(std::string_view key, const std::vector<std::string>& args);
/// A number for a shown text, in the current locale's way of writing decimals.
std::string TrNumber(float value);
/// Marks a literal as a key that is translated later, when it is shown (gettext's noop): the text
/// check finds it like a Tr call.
constexpr const char* TrNoop(const char* key) { return key; }

}  // namespace qm
