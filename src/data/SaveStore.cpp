#include "data/SaveStore.h"

#include "data/AtomicFile.h"
#include "data/SaveCodec.h"
#include "data/SaveFormatError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <random>
#include <system_error>
#include <vector>

namespace qm {

SaveStore::SaveStore(SaveData& data, std::filesystem::path file, SaveStoreHost& host)
    : data_(data), file_(std::move(file)), host_(host) {}

void SaveStore::Load() {
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        std::vector<uint8_t> bytes;
        std::string error;
        bool ok = AtomicFile::Read(file_, bytes, error);
        if (ok) {
            try {
                data_ = SaveCodec::Decode(bytes);
            } catch (const SaveFormatError& e) {
                ok = false;
                error = e.what();
            }
        }
        if (!ok) {
            host_.LogError("save: cannot read " + file_.string() + ": " + error +
                           "; starting from a fresh state");
            KeepUnreadable();
            Reset();
        }
    }
    FixDataAfterLoad();
    data_.appStarts += 1;
}

bool SaveStore::Save() {
    SaveCodec::Encode(data_, buffer_);
    std::string error;
    if (!AtomicFile::Write(file_, buffer_, error)) {
        host_.LogError("save: " + error);
        return false;
    }
    return true;
}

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
    if (!d.language || d.language->empty()) d.language = "en-US";
    host_.SetLocale(*d.language);
    host_.SetFrameRate(d.performance);
}

void SaveStore::KeepUnreadable() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path kept = file_.string() + ".unreadable-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(kept, ec); ++n)
        kept = file_.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file_, kept, ec);
    if (ec) {
        host_.LogError("save: cannot keep the unreadable " + file_.string() + " as " + kept.string() + ": " +
                       ec.message());
        return;
    }
    keptUnreadable_ = kept;
    host_.LogError("save: kept the unreadable file as " + kept.string());
}

std::string SaveStore::NewUserId() {
    std::random_device device;
    std::array<uint8_t, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        const uint32_t r = device();
        for (size_t k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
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
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"zh", "zh-CN"}, {"fr", "fr-FR"}, {"de", "de-DE"}, {"pt", "pt-PT"}, {"ru", "ru-RU"}, {"es", "es-ES"},
    };
    for (const auto& [code, locale] : kCodes)
        if (lang == code) return std::string(locale);
    return "en-US";
}

}  // namespace qm
