/*
 * Glyphs are rendered once with SDL2_ttf, packed into CPU-side atlas pages and copied to textures
 * in batches. Get answers from the map or, on a miss, picks a face, has Rasterise draw the glyph
 * and Pack find its place, and marks that part of the page dirty. Upload then sends the dirty
 * parts, so it has to run after the frame's Get calls and before the quads are drawn. Clear
 * destroys the textures that handed-out glyphs point to, which is why trimming belongs between
 * frames.
 */
#include "platform/sdl/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace qm {
namespace {

// Tightest box around pixels with any ink; an empty box for blank glyphs.
SDL_Rect InkBounds(SDL_Surface* s) {
    // The bounds start inside out so the first inked pixel sets all four; maxX still being -1
    // afterwards means there was none.
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Reading whole Uint32 values needs a 32-bit surface, which Rasterise ensures by
            // converting first.
            if ((row[x] & s->format->Amask) == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}
}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear() {
    for (Page& page : pages_) {
        if (page.texture) SDL_DestroyTexture(page.texture);
        if (page.pixels) SDL_FreeSurface(page.pixels);
    }
    pages_.clear();
    glyphs_.clear();
}

void GlyphCache::TrimIfFull() {
    // References returned by Get and their texture pointers die here. Six pages are kept; a
    // seventh triggers the restart.
    if (pages_.size() > kMaxPages) Clear();
}

bool GlyphCache::AddPage() {
    Page page;
    page.pixels = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
    page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize,
                                     kPageSize);
    if (!page.pixels || !page.texture) {
        if (!reportedFailure_) LogError(std::string("text: cannot make a glyph atlas page: ") + SDL_GetError());
        // Set once and not reset, so a lasting failure does not log for each new glyph.
        reportedFailure_ = true;
        if (page.texture) SDL_DestroyTexture(page.texture);
        if (page.pixels) SDL_FreeSurface(page.pixels);
        return false;
    }
    SDL_FillRect(page.pixels, nullptr, 0);
    SDL_SetSurfaceBlendMode(page.pixels, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    // A new texture has undefined contents, so the whole page is marked for the first upload,
    // which also clears the unused space.
    page.isDirty = true;
    page.dirty = SDL_Rect{0, 0, kPageSize, kPageSize};
    pages_.push_back(page);
    return true;
}

bool GlyphCache::Pack(int w, int h, int& pageIndex, SDL_Rect& place) {
    constexpr int kPad = 1;  // keeps linear filtering from bleeding a neighbour in
    // The largest side that fits is 1023 pixels, since the padding takes one more.
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    if (pages_.empty() && !AddPage()) return false;
    Page* page = &pages_.back();
    // Glyphs fill shelves from left to right, and only the last page is tried. At shelfX 1000 a
    // glyph 30 wide would need 1031 pixels, so a new shelf opens below the tallest glyph of the
    // current one.
    if (page->shelfX + w + kPad > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + h + kPad > kPageSize) {
        if (!AddPage()) return false;
        // AddPage may have moved the vector's storage, so the old pointer must not be used again.
        page = &pages_.back();
    }
    place = SDL_Rect{page->shelfX, page->shelfY, w, h};
    page->shelfX += w + kPad;
    // A taller glyph can still raise this shelf because nothing has been placed below it yet.
    page->shelfHeight = std::max(page->shelfHeight, h + kPad);
    pageIndex = static_cast<int>(pages_.size()) - 1;
    return true;
}

GlyphCache::Glyph GlyphCache::Rasterise(const FontLibrary::Face& face, char32_t cp, int outline, SDL_Color color) {
    Glyph glyph;
    TTF_Font* font = face.font;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Measured while the font has no outline, because the pen and line positions below add the
    // outline themselves. If the call fails, the advance stays 0.
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = advance;
    if (cp == U' ' || cp == U'\t' || cp == 0xA0) return glyph;

    // The outline is state on the shared TTF_Font, so it goes back to 0 right after rendering;
    // otherwise later metrics and glyphs would inherit it.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{color.r, color.g, color.b, 255});
    if (outline > 0) TTF_SetFontOutline(font, 0);
    if (!raw) return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return glyph;

    // SDL2_ttf puts the pen at x = max(0, -minX) and the line top at y = max(0, maxY - ascent) in a
    // one-glyph picture; an outline widens the picture by its width on every side.
    const int penX = std::max(0, -minX) + outline;
    const int lineTopY = std::max(0, maxY - face.ascent) + outline;
    const SDL_Rect ink = InkBounds(surface);
    int pageIndex = 0;
    SDL_Rect place{};
    // A blank picture or a failed Pack leaves page null but keeps the advance, so the text after
    // it still lines up.
    if (ink.w > 0 && Pack(ink.w, ink.h, pageIndex, place)) {
        Page& page = pages_[static_cast<size_t>(pageIndex)];
        // Copies colour and alpha as they are; blending would weight the soft edges by their alpha
        // before they are stored.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_Rect from = ink;
        SDL_Rect to = place;
        SDL_BlitSurface(surface, &from, page.pixels, &to);
        if (!page.isDirty) {
            page.dirty = place;
            page.isDirty = true;
        } else {
            SDL_UnionRect(&page.dirty, &place, &page.dirty);
        }
        glyph.page = page.texture;
        glyph.source = place;
        glyph.offsetX = ink.x - penX;
        // With ink at row 5, a line top at 0 and an ascent of 20 this gives -15: the picture
        // starts 15 pixels above the baseline.
        glyph.offsetY = ink.y - lineTopY - face.ascent;
    }
    SDL_FreeSurface(surface);
    return glyph;
}

const GlyphCache::Glyph& GlyphCache::Get(const FontLibrary::Face& primary, char32_t cp, int outline, SDL_Color color) {
    // The font id sits from bit 40, the outline in bits 32 to 39 and the code point below. Colour
    // alpha is left out because Rasterise always renders opaque. Using the primary's id lets a hit
    // skip the fallback search.
    const Key key{(uint64_t{primary.id} << 40) | (uint64_t(std::clamp(outline, 0, 255)) << 32) | uint64_t{cp},
                  (uint64_t{color.r} << 16) | (uint64_t{color.g} << 8) | uint64_t{color.b}};
    auto it = glyphs_.find(key);
    // References into an unordered_map survive later insertions, so callers may hold several
    // glyphs until the cache is cleared.
    if (it != glyphs_.end()) return it->second;
    const FontLibrary::Face* face = fonts_.FaceFor(primary, cp);
    // Offsets are relative to the baseline, so a fallback face lines up with the primary one.
    return glyphs_.emplace(key, Rasterise(*face, cp, outline, color)).first->second;
}

int GlyphCache::Kerning(const FontLibrary::Face& face, char32_t previous, char32_t cp) {
    // Zero stands for no previous character, so there is no pair to kern.
    if (previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face.font, static_cast<Uint32>(previous), static_cast<Uint32>(cp));
}

void GlyphCache::Upload() {
    for (Page& page : pages_) {
        if (!page.isDirty) continue;
        const SDL_Rect& r = page.dirty;
        // Points at the top-left pixel of the dirty rectangle, at 4 bytes per pixel. The pitch
        // passed along is the full page's, so each row steps correctly.
        const auto* start = static_cast<const Uint8*>(page.pixels->pixels) + r.y * page.pixels->pitch + r.x * 4;
        SDL_UpdateTexture(page.texture, &r, start, page.pixels->pitch);
        page.isDirty = false;
    }
}

}  // namespace qm
