#pragma once
// Finds the file of a font by fontconfig pattern ("DejaVu Sans:style=Bold"). The desktop asks
// fontconfig; the web build, which has no fontconfig, links its own definition that knows the fonts
// shipped with the page.

#include <optional>
#include <string>

namespace qm {

class FontLocator {
public:
    struct FontFile {
        std::string path;
        int faceIndex = 0;
        std::string family;  ///< the family actually matched
    };

    /// The closest font for the pattern; `exactFamily` says whether its family is the one asked for.
    /// Nothing when no font is known at all.
    static std::optional<FontFile> Find(const std::string& pattern, bool* exactFamily = nullptr);
    /// Frees the locator's caches (once no font library is left).
    static void Release();
};

}  // namespace qm
