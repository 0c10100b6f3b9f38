/*
 * Keeps fonts by name and opens each at a pixel size only when Get first asks for it. Registering
 * merely records the file; Get caches the opened face under its entry and size, and FaceFor goes
 * through Get to search the fallbacks for a missing glyph. Faces are handed out as pointers into
 * the nested maps, which stay valid while other sizes are added but not once their font is
 * registered again or the library is destroyed.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "platform/sdl/FontLocator.h"

namespace qm {

namespace {
// Libraries alive now: the locator's caches are released with the last one, so that they do not
// outlive the game (and leak checkers stay quiet).
int librariesAlive = 0;
}  // namespace

// The library is counted even when SDL2_ttf fails to start, so the destructor lowers the count
// unconditionally but calls TTF_Quit only after a successful start.
FontLibrary::FontLibrary() {
    ++librariesAlive;
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) LogError(std::string("fonts: SDL2_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL2_ttf is still running, hence before TTF_Quit.
    for (auto& [name, entry] : fonts_)
        for (auto& [size, face] : entry.sizes) TTF_CloseFont(face.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
    if (--librariesAlive == 0) FontLocator::Release();
}

std::optional<FontLibrary::FontFile> FontLibrary::Locate(const std::string& pattern, bool* exactFamily) {
    return FontLocator::Find(pattern, exactFamily);
}

bool FontLibrary::Register(const std::string& name, const std::string& pattern, bool syntheticBold) {
    bool exact = false;
    std::optional<FontFile> file = Locate(pattern, &exact);
    if (!file) {
        LogError("fonts: no font at all matches \"" + pattern + "\" for " + name + " (are the fonts installed?)");
        return false;
    }
    if (!exact)
        LogWarning("fonts: \"" + pattern + "\" is not installed; " + name + " uses " + file->family + " (" +
                   file->path + ")");
    return RegisterFile(name, std::move(*file), syntheticBold);
}

bool FontLibrary::RegisterFile(const std::string& name, FontFile file, bool syntheticBold) {
    Entry& entry = fonts_[name];
    // Registering a name again replaces its file, so faces opened from the old one are closed and
    // pointers to them become invalid.
    for (auto& [size, face] : entry.sizes) TTF_CloseFont(face.font);
    entry.sizes.clear();
    entry.file = std::move(file);
    entry.syntheticBold = syntheticBold;
    // The first font registered becomes the default until LoadDefaults prefers the regular one.
    if (defaultFont_.empty()) defaultFont_ = name;
    return true;
}

bool FontLibrary::LoadDefaults() {
    bool any = false;
    any |= Register(kRegular, "DejaVu Sans:style=Book");
    any |= Register(kBold, "DejaVu Sans:style=Bold");
    // The Chinese font has one weight; its bold is drawn by SDL2_ttf.
    any |= Register(kChinese, "WenQuanYi Micro Hei");
    any |= Register(kChineseBold, "WenQuanYi Micro Hei", true);
    // The regular font takes over even from a default registered earlier; without it the present
    // default stays.
    defaultFont_ = Has(kRegular) ? kRegular : defaultFont_;
    SetFallbacks({kRegular, kChinese});
    lists_ = DefaultLists();
    return any;
}

FontLists FontLibrary::DefaultLists() {
    // DejaVu Sans covers Cyrillic, so the Russian list names the same faces as the normal one.
    return FontLists{{kRegular, kBold}, {kChinese, kChineseBold}, {kRegular, kBold}};
}

FontLibrary::Entry* FontLibrary::Find(std::string_view name) {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}

const FontLibrary::FontFile* FontLibrary::File(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second.file;
}

// An empty name goes to the default font silently, an unknown one with a warning. The size is
// clamped before the lookup, so requests for 300 and 256 pixels share one cached face.
const FontLibrary::Face* FontLibrary::Get(std::string_view name, int pixelSize) {
    if (!ttfReady_) return nullptr;
    Entry* entry = name.empty() ? nullptr : Find(name);
    if (!entry) {
        if (!name.empty() && std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
            warnedNames_.emplace_back(name);
            LogWarning("fonts: unknown font \"" + std::string(name) + "\"; using " + defaultFont_);
        }
        entry = Find(defaultFont_);
        if (!entry) return nullptr;
    }
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = entry->sizes.find(pixelSize);
    // An entry with a null font records an earlier failed open and is not retried.
    if (it != entry->sizes.end()) return it->second.font ? &it->second : nullptr;

    Face face;
    face.pixelSize = pixelSize;
    face.font = TTF_OpenFontIndex(entry->file.path.c_str(), pixelSize, entry->file.faceIndex);
    if (!face.font) {
        LogError("fonts: cannot open " + entry->file.path + " at " + std::to_string(pixelSize) + " px: " +
                 TTF_GetError());
    } else {
        if (entry->syntheticBold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.id = nextFaceId_++;
        face.ascent = TTF_FontAscent(face.font);
        face.height = TTF_FontHeight(face.font);
        face.lineSkip = TTF_FontLineSkip(face.font);
    }
    // A failed open is remembered too, so a broken file is reported once, not every frame.
    auto [pos, inserted] = entry->sizes.emplace(pixelSize, face);
    return pos->second.font ? &pos->second : nullptr;
}

const FontLibrary::Face* FontLibrary::FaceFor(const Face& primary, char32_t codePoint) {
    // ASCII stays with the primary face without a glyph lookup, even if the font lacks the
    // character.
    if (codePoint < 0x80 || TTF_GlyphIsProvided32(primary.font, static_cast<Uint32>(codePoint))) return &primary;
    for (const std::string& name : fallbacks_) {
        // Fallbacks are opened at the primary's size so mixed text matches. Get returns the same
        // cached pointer for the same font and size, which lets the comparison below skip the
        // primary itself.
        const Face* other = Get(name, primary.pixelSize);
        if (other && other != &primary && TTF_GlyphIsProvided32(other->font, static_cast<Uint32>(codePoint)))
            return other;
    }
    return &primary;
}

}  // namespace qm
