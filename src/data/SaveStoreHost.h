#pragma once
// What loading and resetting the saved state need from the rest of the game. The data manager
// implements it; StandaloneSaveHost is a plain one for tools and tests.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace qm {

class SaveStoreHost {
public:
    virtual ~SaveStoreHost() = default;

    /// True once the configuration's settings have been parsed.
    virtual bool HasSettings() const = 0;
    /// The settings' start_money and start_gems; asked only when HasSettings() is true.
    virtual float StartMoney() const = 0;
    virtual float StartGems() const = 0;
    /// Sets the data manager's overwriteStart flag: the parser applies the starting currencies
    /// when the settings arrive.
    virtual void SetOverwriteStart() = 0;

    /// The device's language: a language name ("ChineseTraditional", "German") or a locale code
    /// ("zh-TW", "de_AT.UTF-8"); see SaveStore::LanguageFor.
    virtual std::string SystemLanguage() const = 0;
    /// The localisation lookup's locale, e.g. "en-US".
    virtual void SetLocale(const std::string& code) = 0;
    /// Applies the frame-rate setting: 60 asks for 60 frames per second, anything else the default.
    virtual void SetFrameRate(int performance) = 0;
    /// Loads the game scene (after a reset).
    virtual void LoadGameScene() = 0;

    /// Replaces `file` with the encoded state. The default writes it now (AtomicFile::Write); the data
    /// manager hands it to its storage, which may write it later on a thread of its own. False, with a
    /// logged line, when it could not be written or handed over.
    virtual bool WriteSave(const std::filesystem::path& file, std::span<const uint8_t> bytes);

    /// A line for the developer: what went wrong with the save file, where and why.
    virtual void LogError(const std::string& line);
};

}  // namespace qm
