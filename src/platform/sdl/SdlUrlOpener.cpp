/*
 * Filters a link through a list of allowed schemes and hands the result to SDL_OpenURL. An empty
 * result means refusal, so the raw text reaches only the log.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace qm {
namespace {
bool StartsWith(const std::string& s, const char* prefix) {
    const std::string p(prefix);
    if (s.size() < p.size()) return false;
    // The size check above keeps this from reading past the end of s; the casts are needed because
    // tolower is undefined for negative chars.
    return std::equal(p.begin(), p.end(), s.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
}  // namespace

std::string SdlUrlOpener::Sanitise(const std::string& url) {
    if (url.empty() || url.size() > 2048) return {};
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return {};  // no spaces or control characters in a link
    // The prefix is 17 characters long, so substr keeps just the query, such as id=x.
    if (StartsWith(url, "market://details?")) return "https://play.google.com/store/apps/details?" + url.substr(17);
    if (StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:")) return url;
    return {};
}

bool SdlUrlOpener::TryOpen(const std::string& url) {
    const std::string safe = Sanitise(url);
    if (safe.empty()) {
        LogWarning("url: refused to open \"" + url.substr(0, 200) + "\" (only http, https, mailto and store links)");
        return false;
    }
    // Set before the call, so it also holds a link SDL then fails to open.
    last_ = safe;
    if (SDL_OpenURL(safe.c_str()) != 0) {
        LogWarning("url: the system could not open " + safe + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace qm
