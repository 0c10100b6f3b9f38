// The web build's font locator: no fontconfig in a browser, so the page ships its fonts (subset to
// the game's texts by scripts/make-web-fonts) in /fonts and the pattern's family picks one.
#include "platform/sdl/FontLocator.h"

#include <strings.h>

#include <array>

namespace qm {

namespace {

struct Shipped {
    const char* family;
    const char* style;  ///< empty: any style
    const char* path;
};

constexpr std::array kFonts = {
    Shipped{"DejaVu Sans", "Bold", "/fonts/DejaVuSans-Bold.ttf"},
    Shipped{"DejaVu Sans", "", "/fonts/DejaVuSans.ttf"},
    Shipped{"WenQuanYi Micro Hei", "", "/fonts/wqy-microhei.ttf"},
};

}  // namespace

std::optional<FontLocator::FontFile> FontLocator::Find(const std::string& pattern, bool* exactFamily) {
    const std::string family = pattern.substr(0, pattern.find(':'));
    const bool bold = pattern.find("style=Bold") != std::string::npos;
    for (const Shipped& font : kFonts) {
        if (strcasecmp(family.c_str(), font.family) != 0) continue;
        if (*font.style && !bold) continue;
        if (exactFamily) *exactFamily = true;
        return FontFile{font.path, 0, font.family};
    }
    // Like fontconfig, an unknown family gets the closest font there is.
    if (exactFamily) *exactFamily = false;
    return FontFile{kFonts[1].path, 0, kFonts[1].family};
}

void FontLocator::Release() {}

}  // namespace qm
