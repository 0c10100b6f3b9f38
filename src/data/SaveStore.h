#pragma once
// Load, Save, Reset and the repair pass of the saved state, on the data manager's SaveData and its
// save file path. Everything else they need from the game comes through a SaveStoreHost.
//
// Save replaces the file atomically and reports failure instead of leaving a broken file. Load
// first removes the temporary files that writes killed half way left in its directory. A file that
// cannot be read (broken, larger than kMaxFileBytes, failing to read) is renamed to
// "<file>.unreadable-<UTC time>" before the reset writes a fresh one, so nothing the player earned
// is destroyed without a trace; when it cannot be set aside, or the process may not read it at all
// (a permission error is no sign of a broken file), it is left alone and this run does not save.

#include "data/SaveData.h"
#include "data/SaveStoreHost.h"
#include "data/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class SaveStore {
public:
    /// A save is a few kilobytes; a file this large is not one, and reading it would cost the memory.
    /// A normal late-game save is about 6 KB; one of 4 MiB starts within 1.6 times its memory.
    static constexpr std::size_t kMaxFileBytes = file_cap::kSave;

    SaveStore(SaveData& data, std::filesystem::path file, SaveStoreHost& host);

    /// Reads the file into the state when it exists (Reset when it cannot be read), then repairs the
    /// state and counts the app start.
    void Load();
    /// Encodes the state and has the host write it to the file (SaveStoreHost::WriteSave, which may
    /// hand it to a writer thread). False (and a logged line) when it could not be written or handed
    /// over, or when saving is off because the file found at Load must not be replaced; the previous
    /// file is then left as it was.
    bool Save();
    /// A new default state, repaired and saved at once; then the game scene is loaded.
    void Reset();
    /// The repair pass: identity, first-start values, missing lists, language, locale, frame rate.
    void FixDataAfterLoad();

    const std::filesystem::path& File() const { return file_; }
    /// Where Load put the last file it could not read; empty when there was none.
    const std::filesystem::path& KeptUnreadable() const { return keptUnreadable_; }
    /// Whether Load left the file in place because it could not be read for lack of permission.
    bool ReadNotPermitted() const { return readNotPermitted_; }
    /// Whether Save refuses to write, so that a file Load could not read or set aside stays as it is.
    bool SavingBlocked() const { return savingBlocked_; }
    /// Whether Load found that no file can be created beside the save file.
    bool DirectoryUnwritable() const { return directoryUnwritable_; }

    /// A random version 4 UUID, 36 characters, letters upper case. Drawn from std::random_device,
    /// not from the game's seeded random source: identities must differ between players even when
    /// every game runs with the same seed.
    static std::string NewUserId();
    /// The text language for a device language: Chinese of any script "zh-CN", French "fr-FR",
    /// German "de-DE", Portuguese "pt-PT", Russian "ru-RU", Spanish "es-ES", anything else "en-US".
    /// Takes a language name ("ChineseTraditional") or a locale code ("zh-TW", "pt_BR.UTF-8"),
    /// in any letter case.
    static std::string LanguageFor(std::string_view systemLanguage);
    /// Where a copy of `file` is kept aside, and why: "<file>.<why>-<UTC time>", with "-2", "-3", ...
    /// after it when that name is taken, so that no kept copy is ever replaced.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view why);

private:
    /// Renames the unreadable file aside; false when it could not be.
    bool KeepUnreadable();
    void RemoveStaleTemporaries();

    SaveData& data_;
    std::filesystem::path file_;
    SaveStoreHost& host_;
    std::filesystem::path keptUnreadable_;
    bool readNotPermitted_ = false;
    bool savingBlocked_ = false;
    bool directoryUnwritable_ = false;
    bool blockedSaveLogged_ = false;
    std::vector<uint8_t> buffer_;  // kept between saves: every change of currency saves
};

}  // namespace qm
