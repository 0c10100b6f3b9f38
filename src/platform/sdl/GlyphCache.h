#pragma once
// Rasterised glyphs packed into atlas textures, so that a label costs a few textured quads per frame
// instead of a text render. Glyphs are white; labels tint them through vertex colours.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FontLibrary.h"

namespace qm {

class GlyphCache {
public:
    static constexpr int kPageSize = 1024;
    /// Past this many pages (after, say, a long window resize) the cache starts over at the next frame.
    static constexpr size_t kMaxPages = 6;

    struct Glyph {
        SDL_Texture* page = nullptr;  ///< nullptr for glyphs without ink (spaces)
        SDL_Rect source{};
        int offsetX = 0;  ///< from the pen position to the picture's left edge
        int offsetY = 0;  ///< from the baseline to the picture's top edge (y down)
        int advance = 0;
    };

    GlyphCache(SDL_Renderer* renderer, FontLibrary& fonts);
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;
    ~GlyphCache();

    /// The glyph of `codePoint` in `face` (or the fallback face that has it), with an outline of
    /// `outline` pixels when it is above zero, in `color` (white glyphs are tinted when drawn; the
    /// software renderer draws glyphs rasterised in their colour, which it copies much faster).
    /// Rasterised on first use.
    const Glyph& Get(const FontLibrary::Face& face, char32_t codePoint, int outline = 0,
                     SDL_Color color = SDL_Color{255, 255, 255, 255});
    int Kerning(const FontLibrary::Face& face, char32_t previous, char32_t codePoint);

    /// Sends newly packed glyphs to their textures; call before the frame's text is drawn.
    void Upload();
    /// Between frames: starts over when the atlas grew past kMaxPages.
    void TrimIfFull();
    size_t PageCount() const { return pages_.size(); }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        SDL_Rect dirty{};
        bool isDirty = false;
    };
    struct Key {
        uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>{}(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    Glyph Rasterise(const FontLibrary::Face& face, char32_t codePoint, int outline, SDL_Color color);
    bool Pack(int w, int h, int& pageIndex, SDL_Rect& place);
    bool AddPage();
    void Clear();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    bool reportedFailure_ = false;
};

}  // namespace qm
