/*
 * Asks fontconfig for the closest font to a pattern and copies its path, face index and family out
 * of the match. Find starts fontconfig itself and destroys the patterns it creates; Release shuts
 * fontconfig down.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace qm {

std::optional<FontLocator::FontFile> FontLocator::Find(const std::string& pattern, bool* exactFamily) {
    if (exactFamily) *exactFamily = false;
    if (!FcInit()) return std::nullopt;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return std::nullopt;
    std::string wanted;
    FcChar8* value = nullptr;
    // The requested family is read before the substitutions below, which can add other families to
    // the pattern, and copied because the string belongs to the pattern destroyed further down.
    if (FcPatternGetString(pat, FC_FAMILY, 0, &value) == FcResultMatch) wanted = reinterpret_cast<char*>(value);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return std::nullopt;

    std::optional<FontFile> out;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FontFile found;
        found.path = reinterpret_cast<char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
        // A font lists several family names (localised ones too); any of them counts.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
            const char* family = reinterpret_cast<char*>(value);
            // The first listed family is the fallback name; a later one equal to the request,
            // ignoring case, replaces it, so "dejavu sans" counts as an exact match for "DejaVu
            // Sans".
            if (i == 0) found.family = family;
            if (!wanted.empty() && strcasecmp(family, wanted.c_str()) == 0) {
                found.family = family;
                if (exactFamily) *exactFamily = true;
            }
        }
        out = std::move(found);
    }
    FcPatternDestroy(match);
    return out;
}

void FontLocator::Release() { FcFini(); }

}  // namespace qm
