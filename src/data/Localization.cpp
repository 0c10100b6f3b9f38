/*
 * Finds shown texts by their English wording in the table of the selected locale and falls back to
 * that wording wherever something is lacking. SetLocale fills the table for a code once;
 * Translate, Number and Format work from the selected locale. The free functions go through
 * Localization::current and still give English without one.
 */
#include "data/Localization.h"

#include "data/TextFormat.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>

namespace qm {

Localization* Localization::current = nullptr;

const std::vector<std::string>& Localization::Codes() {
    static const std::vector<std::string> codes{"en-US", "zh-CN", "fr-FR", "de-DE", "pt-PT", "ru-RU", "es-ES"};
    return codes;
}

void Localization::SetLocale(const std::string& code) {
    locale_ = code;
    // A table already loaded or put in by SetTable is kept, so no file is read for it.
    if (tables_.count(code)) return;
    PoCatalog& table = tables_[code];  // remembered even when empty, so a missing file is read once
    const auto& codes = Codes();
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        LogWarning("localisation: unknown locale \"" + code + "\"; texts stay English");
        return;
    }
    const std::optional<std::string> text = resources_ ? resources_->ReadText("locales/" + code) : std::nullopt;
    if (!text) {
        if (resources_) LogWarning("localisation: no table for " + code + "; texts stay English");
        return;
    }
    // Parse errors are only logged; the catalog that came back stays in use.
    table = PoCatalog::Parse(*text, "locales/" + code + ".po");
    for (const std::string& e : table.errors()) LogWarning("localisation: " + e);
}

void Localization::SetTable(const std::string& code, PoCatalog catalog) { tables_[code] = std::move(catalog); }

const PoCatalog* Localization::Table() const {
    auto it = tables_.find(locale_);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string Localization::Translate(std::string_view key) const {
    const PoCatalog* table = Table();
    const std::string* text = table ? table->Translation(key) : nullptr;
    return text ? *text : std::string(key);
}

char Localization::DecimalSeparator(std::string_view code) {
    for (std::string_view comma : {"fr-FR", "de-DE", "pt-PT", "ru-RU", "es-ES"})
        if (code == comma) return ',';
    return '.';
}

std::string Localization::Number(float value) const {
    std::string text = TextFormat::Number(value);
    // In de-DE "32.5" becomes "32,5"; a text without a point is unchanged.
    if (const size_t point = text.find('.'); point != std::string::npos) text[point] = DecimalSeparator(locale_);
    return text;
}

// Tries the translated pattern, then the English one, then returns the key unfilled.
std::string Localization::Format(std::string_view key, const std::vector<std::string>& args) const {
    if (std::optional<std::string> filled = TextFormat::Apply(Translate(key), args)) return *filled;
    if (std::optional<std::string> english = TextFormat::Apply(key, args)) return *english;
    return std::string(key);
}

std::string Tr(std::string_view key) {
    return Localization::current ? Localization::current->Translate(key) : std::string(key);
}

std::string TrNumber(float value) {
    return Localization::current ? Localization::current->Number(value) : TextFormat::Number(value);
}

std::string TrFormat(std::string_view key, const std::vector<std::string>& args) {
    if (Localization::current) return Localization::current->Format(key, args);
    // This temporary has no tables, so Format fills the English pattern.
    Localization english;
    return english.Format(key, args);
}

}  // namespace qm
