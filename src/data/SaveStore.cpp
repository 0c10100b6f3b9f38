/*
 * Loads the save into the game state, fills the gaps in that state and writes it back through the
 * host. Load comes first: it clears leftover temporaries, tries the directory, reads and decodes
 * the file, and then completes the data. A file that cannot be decoded is renamed aside and
 * replaced by a fresh state. When the file may not be read or cannot be moved, savingBlocked_ is
 * set, and Save refuses to write while it is, which keeps the file as found.
 */
#include "data/SaveStore.h"

#include "data/AtomicFile.h"
#include "data/SaveCodec.h"
#include "data/SaveFormatError.h"

#include "engine/PrintableText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <random>
#include <system_error>
#include <vector>

namespace qm {

SaveStore::SaveStore(SaveData& data, std::filesystem::path file, SaveStoreHost& host)
    : data_(data), file_(std::move(file)), host_(host) {}

void SaveStore::Load() {
    RemoveStaleTemporaries();
    std::filesystem::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    std::string error;
    if (!AtomicFile::CanCreateIn(dir, error)) {
        directoryUnwritable_ = true;
        host_.LogError("save: " + error + "; this run's progress cannot be saved");
    }
    std::error_code ec;
    // A dangling link or a file in a directory that may not be searched counts as present too.
    if (std::filesystem::exists(file_, ec) || ec || std::filesystem::is_symlink(file_, ec)) {
        std::vector<uint8_t> bytes;
        const AtomicFile::ReadStatus status = AtomicFile::ReadAtMost(file_, kMaxFileBytes, bytes, error);
        bool ok = status == AtomicFile::ReadStatus::Ok;
        if (ok) {
            try {
                data_ = SaveCodec::Decode(bytes);
            } catch (const SaveFormatError& e) {
                ok = false;
                error = e.what();
            } catch (const std::exception& e) {  // out of memory or a length beyond reason
                ok = false;
                error = std::string("cannot decode: ") + e.what();
            }
        }
        if (status == AtomicFile::ReadStatus::NotPermitted) {
            // Not a broken file: it may be perfectly good, so it is neither set aside nor replaced.
            readNotPermitted_ = true;
            savingBlocked_ = true;
            host_.LogError("save: " + error + "; the file is left as it is and this run will not save");
            data_ = SaveData{};
        } else if (!ok) {
            host_.LogError("save: cannot read " + file_.string() + ": " + PrintableText(error) +
                           "; starting from a fresh state");
            // The flag must be set before Reset, because Reset saves at once: if the rename
            // failed, that save would overwrite the unreadable file. If it succeeded, the path is
            // free and the fresh state goes there.
            if (!KeepUnreadable()) savingBlocked_ = true;
            Reset();
        }
    }
    FixDataAfterLoad();
    // Counted only after the fix-up, which takes 0 as the sign of a first start. After Reset the
    // fix-up has run twice with 0, and the second pass keeps the user id made by the first.
    data_.appStarts += 1;
}

// Returns false without writing when saving is blocked, and logs that once, since saves are
// frequent. Otherwise the result is the host's.
bool SaveStore::Save() {
    if (savingBlocked_) {
        if (!blockedSaveLogged_)
            host_.LogError("save: not saving, so that " + file_.string() + " stays as it was found");
        blockedSaveLogged_ = true;
        return false;
    }
    SaveCodec::Encode(data_, buffer_);
    return host_.WriteSave(file_, buffer_);
}

// The state is completed before it is saved, so the file gets the new id and lists. The scene
// loads last, even when Save fails or is blocked.
void SaveStore::Reset() {
    data_ = SaveData{};
    FixDataAfterLoad();
    Save();
    host_.LoadGameScene();
}

void SaveStore::FixDataAfterLoad() {
    SaveData& d = data_;
    if (!d.user_id || d.user_id->empty()) d.user_id = NewUserId();
    if (d.appStarts == 0) {
        if (host_.HasSettings()) {
            d.money = host_.StartMoney();
            d.gems = host_.StartGems();
        } else {
            host_.SetOverwriteStart();
        }
        d.towerUnlocked = 1;
        d.allowMusic = true;
        d.allowSound = true;
        d.language = LanguageFor(host_.SystemLanguage());
    }
    const auto ensure = [](auto& list) {
        // Null comes from a list the file lacked or held as null; a list that exists keeps its
        // elements.
        if (!list) list.emplace();
    };
    ensure(d.levelData);
    ensure(d.buildData);
    ensure(d.upgradeData);
    ensure(d.powerupUnlocked);
    ensure(d.doneTutorials);
    ensure(d.inApps);
    ensure(d.dailyClaimed);
    ensure(d.questData);
    ensure(d.wallExtends);
    ensure(d.wallBarricades);
    // Covers a save from a later start with no language, and guarantees a value for the
    // dereference below.
    if (!d.language || d.language->empty()) d.language = "en-US";
    host_.SetLocale(*d.language);
    host_.SetFrameRate(d.performance);
}

void SaveStore::RemoveStaleTemporaries() {
    // A temporary still there was never renamed: its write was killed half way. Every file the game
    // writes lives beside the save, so this one pass clears the leftovers of all of them.
    std::filesystem::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    if (const int removed = AtomicFile::RemoveTemporaries(dir); removed > 0)
        host_.LogError("save: removed " + std::to_string(removed) + " temporary file(s) left by interrupted writes");
}

// Finds a free name beside the file, such as qm.dat.unreadable-STAMP, then the same with -2, -3
// and so on. On POSIX a rename replaces an existing target, so a taken name would lose an earlier
// kept file. The link test adds dangling links, which the existence test reports as absent.
std::filesystem::path SaveStore::AsideName(const std::filesystem::path& file, std::string_view why) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + "." + std::string(why) + "-" + stamp;
    std::filesystem::path kept = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(kept, ec) || std::filesystem::is_symlink(kept, ec); ++n)
        kept = base + "-" + std::to_string(n);
    return kept;
}

bool SaveStore::KeepUnreadable() {
    const std::filesystem::path kept = AsideName(file_, "unreadable");
    std::error_code ec;
    std::filesystem::rename(file_, kept, ec);
    if (ec) {
        host_.LogError("save: cannot keep the unreadable " + file_.string() + " as " + kept.string() + ": " +
                       ec.message() + "; it is left in place and this run will not save");
        return false;
    }
    keptUnreadable_ = kept;
    host_.LogError("save: kept the unreadable file as " + kept.string());
    return true;
}

std::string SaveStore::NewUserId() {
    std::random_device device;
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        const uint32_t r = device();
        for (size_t k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // Replaces the high half of the byte: 0xB7 becomes 0x47, so the third group starts with 4.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // Forces the top two bits to 10: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, A or
    // B.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string id;
    id.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[b[i] >> 4];
        id += kHex[b[i] & 0xF];
    }
    return id;
}

// Tries the system language as a word first, then as a locale code, and falls back to en-US. Case
// is dropped before comparing.
std::string SaveStore::LanguageFor(std::string_view systemLanguage) {
    std::string s(systemLanguage);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name: "chinese", "chinesesimplified", "chinesetraditional", "french", ...
    if (s.starts_with("chinese")) return "zh-CN";
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"french", "fr-FR"},  {"german", "de-DE"},  {"portuguese", "pt-PT"},
        {"russian", "ru-RU"}, {"spanish", "es-ES"},
    };
    for (const auto& [name, code] : kNames)
        if (s == name) return std::string(code);
    // A locale code: its language part decides ("zh-TW", "pt_BR.UTF-8", "de").
    const std::string_view lang = std::string_view(s).substr(0, s.find_first_of("-_.@"));
    // By now pt_BR.UTF-8 has been lowered to pt_br.utf-8 and cut to pt, which maps to pt-PT.
    // Without a separator the whole text is the language part.
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"zh", "zh-CN"}, {"fr", "fr-FR"}, {"de", "de-DE"}, {"pt", "pt-PT"}, {"ru", "ru-RU"}, {"es", "es-ES"},
    };
    for (const auto& [code, locale] : kCodes)
        if (lang == code) return std::string(locale);
    return "en-US";
}

}  // namespace qm
