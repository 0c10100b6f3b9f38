#include "platform/sdl/SdlSystemInfo.h"

#include <SDL.h>

namespace qm {

SdlSystemInfo::SdlSystemInfo(Options options)
    : language_(SystemLanguageFromLocale(options.locale.empty() ? PrimaryLocale() : options.locale)),
      platform_(PlatformFromName(SDL_GetPlatform())),
      appVersion_(std::move(options.appVersion)) {}

std::vector<std::string> SdlSystemInfo::PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The array ends with an entry whose language is null. It is one allocation, so the codes are
    // copied out before the single SDL_free.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        // Skipping these lets PrimaryLocale return the next real language, or an empty string if
        // none is left.
        if (code.empty() || code == "C" || code == "POSIX") continue;
        if (l->country && *l->country) code += std::string("-") + l->country;
        out.push_back(std::move(code));
    }
    SDL_free(locales);
    return out;
}

std::string SdlSystemInfo::PrimaryLocale() {
    // SDL reads LANG before LC_ALL on Linux; the POSIX order decides, as it does headless. SDL's
    // list stands in where the environment says nothing (other systems, a bare session).
    if (std::string environment = LocaleFromEnvironment(); !environment.empty()) return environment;
    std::vector<std::string> all = PreferredLocales();
    return all.empty() ? std::string() : all.front();
}

DevicePlatform SdlSystemInfo::PlatformFromName(const std::string& name) {
    if (name == "Windows") return DevicePlatform::Windows;
    if (name == "Mac OS X") return DevicePlatform::MacOS;
    if (name == "iOS") return DevicePlatform::IPhone;
    if (name == "Android") return DevicePlatform::Android;
    // Names not matched above also land here.
    return DevicePlatform::Linux;
}

}  // namespace qm
