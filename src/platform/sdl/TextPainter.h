#pragma once
// Lays out rich-text blocks in output pixels: line breaks (at spaces, and between Chinese
// characters), alignment, best fit, outlines and the <bounce> / <shake> animations (moved by
// RichText::AnimationOffset, as in every front end), as glyph quads.

#include <SDL.h>

#include <vector>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/RenderTypes.h"

namespace qm {

class TextPainter {
public:
    struct GlyphQuad {
        SDL_Texture* page = nullptr;
        SDL_FRect target{};
        SDL_Rect source{};
        SDL_Color color{};
    };

    TextPainter(FontLibrary& fonts, GlyphCache& glyphs) : fonts_(fonts), glyphs_(glyphs) {}

    /// Glyphs rasterised in their run's colour and drawn white, instead of white glyphs tinted.
    bool bakeColours = false;

    /// `block` is in output pixels (box, font size, outline). Appends outline quads, then the glyphs.
    void Layout(const TextBlock& block, std::vector<GlyphQuad>& out);
    /// Size in pixels of the laid-out text at the block's font size (after best fit).
    Vec2 Measure(const TextBlock& block);
    /// The font size best fit settles on, in pixels.
    float FittedSize(const TextBlock& block);

    /// Offset of an animated character on screen (y down), in pixels.
    static Vec2 EffectOffset(const TextRun& run, int charIndex, double time, float fontSize);

private:
    struct Placed {
        char32_t cp = 0;
        int run = 0;
        int charIndex = 0;  // in the whole text, for the animations
        float x = 0;        // pen position within the line
    };
    struct Line {
        size_t first = 0, count = 0;
        float width = 0;
    };
    /// Breaks the block into lines of placed glyphs at one pixel size.
    bool Shape(const TextBlock& block, int pixelSize, const FontLibrary::Face*& face);

    FontLibrary& fonts_;
    GlyphCache& glyphs_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
};

}  // namespace qm
