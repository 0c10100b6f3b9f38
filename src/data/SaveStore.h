#pragma once
// Load, Save, Reset and the repair pass of the saved state, on the data manager's SaveData and its
// save file path. Everything else they need from the game comes through a SaveStoreHost.
//
// Save replaces the file atomically and reports failure instead of leaving a broken file. A file
// that cannot be read is renamed to "<file>.unreadable-<UTC time>" before the reset writes a fresh
// one, so nothing the player earned is destroyed without a trace.

#include "data/SaveData.h"
#include "data/SaveStoreHost.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class SaveStore {
public:
    SaveStore(SaveData& data, std::filesystem::path file, SaveStoreHost& host);

    /// Reads the file into the state when it exists (Reset when it cannot be read), then repairs the
    /// state and counts the app start.
    void Load();
    /// Writes the state to the file. False (and a logged line) when it could not be written; the
    /// previous file is then left as it was.
    bool Save();
    /// A new default state, repaired and saved at once; then the game scene is loaded.
    void Reset();
    /// The repair pass: identity, first-start values, missing lists, language, locale, frame rate.
    void FixDataAfterLoad();

    const std::filesystem::path& File() const { return file_; }
    /// Where Load put the last file it could not read; empty when there was none.
    const std::filesystem::path& KeptUnreadable() const { return keptUnreadable_; }

    /// A random version 4 UUID, 36 characters, letters upper case. Drawn from std::random_device,
    /// not from the game's seeded random source: identities must differ between players even when
    /// every game runs with the same seed.
    static std::string NewUserId();
    /// The text language for a device language: Chinese of any script "zh-CN", French "fr-FR",
    /// German "de-DE", Portuguese "pt-PT", Russian "ru-RU", Spanish "es-ES", anything else "en-US".
    /// Takes a language name ("ChineseTraditional") or a locale code ("zh-TW", "pt_BR.UTF-8"),
    /// in any letter case.
    static std::string LanguageFor(std::string_view systemLanguage);

private:
    void KeepUnreadable();

    SaveData& data_;
    std::filesystem::path file_;
    SaveStoreHost& host_;
    std::filesystem::path keptUnreadable_;
    std::vector<uint8_t> buffer_;  // kept between saves: every change of currency saves
};

}  // namespace qm
