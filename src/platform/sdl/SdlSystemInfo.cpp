#include "platform/sdl/SdlSystemInfo.h"

#include <SDL.h>

namespace qm {

std::vector<std::string> SdlSystemInfo::PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (code.empty() || code == "C" || code == "POSIX") continue;
        if (l->country && *l->country) code += std::string("-") + l->country;
        out.push_back(std::move(code));
    }
    SDL_free(locales);
    return out;
}

std::string SdlSystemInfo::PrimaryLocale() {
    std::vector<std::string> all = PreferredLocales();
    return all.empty() ? std::string() : all.front();
}

}  // namespace qm
