#pragma once
// The game's fonts by name, located by FontLocator (fontconfig on the desktop) and opened with
// SDL2_ttf at whatever pixel sizes the labels need. Latin and Cyrillic come from DejaVu Sans,
// Chinese from WenQuanYi Micro Hei; a code point a font lacks is taken from the first fallback font
// that has it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/FontLocator.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace qm {

/// Three parallel lists for the localisation menu: the font at a position of normalFonts has its
/// Chinese and Russian counterparts at the same position.
struct FontLists {
    std::vector<std::string> normalFonts;
    std::vector<std::string> chineseFonts;
    std::vector<std::string> russianFonts;
};

class FontLibrary {
public:
    static constexpr const char* kRegular = "DejaVu Sans";
    static constexpr const char* kBold = "DejaVu Sans Bold";
    static constexpr const char* kChinese = "WenQuanYi Micro Hei";
    static constexpr const char* kChineseBold = "WenQuanYi Micro Hei Bold";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    using FontFile = FontLocator::FontFile;

    /// One named font opened at one pixel size.
    struct Face {
        TTF_Font* font = nullptr;
        uint16_t id = 0;  ///< unique per (name, size), for glyph cache keys
        int pixelSize = 0;
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
    };

    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    /// The game's three font lists (the names LoadDefaults registers), for scene content that names
    /// fonts without a font library at hand.
    static FontLists DefaultLists();

    /// Registers the game's fonts and the three lists. False (logged) when not even a substitute
    /// font exists; text then draws nothing rather than failing the game.
    bool LoadDefaults();
    /// Adds a font by fontconfig pattern ("DejaVu Sans:style=Bold"). When the family is not installed,
    /// fontconfig's closest match stands in and a warning says so.
    bool Register(const std::string& name, const std::string& pattern, bool syntheticBold = false);
    bool RegisterFile(const std::string& name, FontFile file, bool syntheticBold = false);
    /// Fonts tried in order for code points the chosen font lacks.
    void SetFallbacks(std::vector<std::string> names) { fallbacks_ = std::move(names); }

    bool Has(std::string_view name) const { return fonts_.find(name) != fonts_.end(); }
    const FontFile* File(std::string_view name) const;
    const std::string& DefaultFont() const { return defaultFont_; }
    const FontLists& Lists() const { return lists_; }
    FontLists& Lists() { return lists_; }

    /// The named font (the default when the name is empty or unknown, logged once per name) at a pixel
    /// size clamped to [kMinPixelSize, kMaxPixelSize]. nullptr when no font can be opened.
    const Face* Get(std::string_view name, int pixelSize);
    /// The face that draws `codePoint`: `primary` when it has the glyph, else the first fallback
    /// that does, else `primary` (which then draws its missing-glyph box).
    const Face* FaceFor(const Face& primary, char32_t codePoint);

    /// The file the locator picks for a pattern; nothing when it knows no font at all.
    static std::optional<FontFile> Locate(const std::string& pattern, bool* exactFamily = nullptr);

private:
    struct Entry {
        FontFile file;
        bool syntheticBold = false;
        std::map<int, Face> sizes;
    };
    Entry* Find(std::string_view name);

    std::map<std::string, Entry, std::less<>> fonts_;
    std::vector<std::string> fallbacks_;
    std::vector<std::string> warnedNames_;
    std::string defaultFont_;
    FontLists lists_;
    uint16_t nextFaceId_ = 1;
    bool ttfReady_ = false;
};

}  // namespace qm
