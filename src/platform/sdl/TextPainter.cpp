/*
 * Turns a text block into positioned glyph quads. Shape breaks the runs into lines and leaves the
 * result in placed_ and lines_, which Measure and Layout read straight afterwards. FittedSize
 * finds a size by calling Measure on copies with best fit switched off, which ends the mutual
 * recursion after one level. Those trials overwrite the same two buffers, so the size has to be
 * settled before the final Shape call.
 */
#include "platform/sdl/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/RichText.h"
#include "engine/Utf8.h"

namespace qm {
namespace {
bool IsWide(char32_t cp) {
    // Chinese, Japanese and Korean text breaks between any two characters.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The alpha
// product is clamped too, so factors above 1 cannot wrap round.
SDL_Color ToSdl(Color c, float alpha) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}
}  // namespace

Vec2 TextPainter::EffectOffset(const TextRun& run, int charIndex, double time, float fontSize) {
    if (!run.bounce && !run.shake) return {};
    RichTextRun flags;
    flags.bounce = run.bounce;
    flags.shake = run.shake;
    const Vec2 up = RichText::AnimationOffset(flags, charIndex, time, fontSize);
    return {up.x, -up.y};  // canvas y runs up, the screen's down
}

// Walks the text once, placing each character at pen position x and moving the tail down when a
// line overflows. On success there is at least one line, even for empty text, which lets callers
// compute lines_.size() - 1. Without a face it returns false with both buffers empty.
bool TextPainter::Shape(const TextBlock& block, int pixelSize, const FontLibrary::Face*& face) {
    placed_.clear();
    lines_.clear();
    face = fonts_.Get(block.font, pixelSize);
    if (!face) return false;

    Line line;
    float x = 0;
    char32_t previous = 0;
    size_t lastBreak = SIZE_MAX;  // index in placed_ after which the line may end
    // An infinite limit means the overflow test never succeeds, so only newlines end a line.
    const float limit = block.wrap ? block.box.w : INFINITY;

    const auto finishLine = [&](size_t end) {
        line.count = end - line.first;
        // Trailing spaces take no room when aligning.
        float width = 0;
        // The width is the furthest right edge of a non-space glyph. Leading spaces still count,
        // because they are part of the later glyphs' x.
        for (size_t k = line.first; k < end; ++k) {
            const Placed& p = placed_[k];
            if (p.cp == U' ') continue;
            width = std::max(width, p.x + static_cast<float>(glyphs_.Get(*face, p.cp).advance));
        }
        line.width = width;
        lines_.push_back(line);
    };

    int charIndex = 0;
    for (size_t r = 0; r < block.runs.size(); ++r) {
        const std::string& text = block.runs[r].text;
        // A run with a firstChar of its own restarts the numbering; a negative one carries on from
        // the run before.
        if (block.runs[r].firstChar >= 0) charIndex = block.runs[r].firstChar;
        size_t pos = 0;
        while (pos < text.size()) {
            const char32_t cp = Utf8::Next(text, pos);
            // Counted before the skips below, so carriage returns and newlines use up an index
            // although they place no glyph.
            const int thisChar = charIndex++;
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                // Two newlines in a row store a line with no glyphs, which still takes its height.
                finishLine(placed_.size());
                line = Line{placed_.size(), 0, 0};
                x = 0;
                previous = 0;
                lastBreak = SIZE_MAX;
                continue;
            }
            const GlyphCache::Glyph& g = glyphs_.Get(*face, cp);
            x += static_cast<float>(glyphs_.Kerning(*face, previous, cp));
            const float advance = static_cast<float>(g.advance);
            // Break at the last opportunity; a word never breaks inside itself (a word wider than the
            // box runs past it, and the label shrinks to fit it). Wide scripts break anywhere.
            const bool canBreak = IsWide(cp) || (lastBreak != SIZE_MAX && lastBreak > line.first);
            // Spaces never trigger a break, they may hang past the limit. Requiring a glyph on the
            // line lets a single character wider than the box be placed instead of breaking
            // forever on empty lines.
            if (x + advance > limit && cp != U' ' && placed_.size() > line.first && canBreak) {
                size_t breakAt = IsWide(cp) ? placed_.size() : lastBreak;
                finishLine(breakAt);
                // Spaces at the break vanish; what follows starts the new line at x = 0.
                size_t next = breakAt;
                while (next < placed_.size() && placed_[next].cp == U' ') ++next;
                // Example with 10 pixel advances, no kerning and a limit of 45: in "ab cd" the d
                // would end at 50. The line ends before the space at index 2, c moves from 30 to
                // 0, and x drops from 40 to 10 for d. When nothing is carried over, the shift is x
                // itself and the pen returns to 0.
                const float shift = next < placed_.size() ? placed_[next].x : x;
                placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(breakAt),
                              placed_.begin() + static_cast<std::ptrdiff_t>(next));
                for (size_t k = breakAt; k < placed_.size(); ++k) placed_[k].x -= shift;
                x -= shift;
                line = Line{breakAt, 0, 0};
                lastBreak = SIZE_MAX;
            }
            placed_.push_back(Placed{cp, static_cast<int>(r), thisChar, x});
            x += advance;
            previous = cp;
            // A space is recorded by its own index so that it falls after the break and is erased;
            // a wide character by the index after it, so that it stays on the line.
            if (cp == U' ') lastBreak = placed_.size() - 1;
            else if (IsWide(cp)) lastBreak = placed_.size();
        }
    }
    finishLine(placed_.size());
    return true;
}

// Shrinks the size until the text fits, the minimum is reached or eight attempts are spent, so the
// result may still overflow. Flooring makes every step smaller by a whole pixel or more, unless
// the minimum stops it.
float TextPainter::FittedSize(const TextBlock& block) {
    float size = std::max(block.fontSize, 1.0f);
    if (!block.bestFit) return size;
    // A minimum above the font size is lowered to it, so best fit never enlarges text.
    const float minimum = std::max(std::min(block.minFontSize, size), 1.0f);
    for (int attempt = 0; attempt < 8 && size > minimum; ++attempt) {
        TextBlock trial = block;
        trial.fontSize = size;
        trial.bestFit = false;
        const Vec2 extent = Measure(trial);
        const bool fitsWidth = extent.x <= block.box.w + 0.5f;
        const bool fitsHeight = extent.y <= block.box.h + 0.5f;
        if (fitsWidth && fitsHeight) break;
        // Wrapped text reflows as it shrinks, so its overflow does not predict the right size and
        // it goes down in steps of a tenth: 40, 36, 32. Unwrapped text scales almost in
        // proportion: an extent of 200 in a box of 100 takes 40 straight to 20.
        float ratio = 0.9f;
        if (!block.wrap && !fitsWidth && extent.x > 0) ratio = std::min(ratio, block.box.w / extent.x);
        if (!fitsHeight && extent.y > 0 && !block.wrap) ratio = std::min(ratio, block.box.h / extent.y);
        size = std::max(minimum, std::floor(size * ratio));
    }
    return size;
}

Vec2 TextPainter::Measure(const TextBlock& block) {
    const float size = block.bestFit ? FittedSize(block) : block.fontSize;
    const FontLibrary::Face* face = nullptr;
    if (!Shape(block, static_cast<int>(std::lround(size)), face)) return {};
    float width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    const float lineHeight = static_cast<float>(face->lineSkip) * block.lineSpacing;
    // The last line adds the face's height instead of a line step: three lines with a step of 20
    // and a height of 18 give 58.
    const float height = lineHeight * static_cast<float>(lines_.size() - 1) + static_cast<float>(face->height);
    return {width, height};
}

void TextPainter::Layout(const TextBlock& block, std::vector<GlyphQuad>& out) {
    const float size = block.bestFit ? FittedSize(block) : block.fontSize;
    const int pixelSize = static_cast<int>(std::lround(size));
    const FontLibrary::Face* face = nullptr;
    if (block.runs.empty() || !Shape(block, pixelSize, face)) return;

    const float lineHeight = static_cast<float>(face->lineSkip) * block.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines_.size() - 1) + static_cast<float>(face->height);
    float top = block.box.y;
    if (block.alignY == TextAlignY::Middle) top += (block.box.h - total) * 0.5f;
    if (block.alignY == TextAlignY::Bottom) top += block.box.h - total;
    // A thin outline such as 0.3 would round to nothing, so any positive value gives at least one
    // pixel.
    const int outline = block.outline > 0 ? std::max(1, static_cast<int>(std::lround(block.outline))) : 0;

    // All outlines go out before any fill, otherwise a glyph's outline would cover its left
    // neighbour. Without an outline the loop starts at pass 1.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t l = 0; l < lines_.size(); ++l) {
            const Line& line = lines_[l];
            float left = block.box.x;
            if (block.alignX == TextAlignX::Center) left += (block.box.w - line.width) * 0.5f;
            if (block.alignX == TextAlignX::Right) left += block.box.w - line.width;
            // Whole pixels keep glyphs crisp; animation offsets stay fractional.
            left = std::round(left);
            const float baseline = std::round(top + lineHeight * static_cast<float>(l)) + static_cast<float>(face->ascent);
            for (size_t k = line.first; k < line.first + line.count; ++k) {
                const Placed& p = placed_[k];
                const TextRun& run = block.runs[static_cast<size_t>(p.run)];
                const Color tint = pass == 0 ? Color{block.outlineColor.r, block.outlineColor.g, block.outlineColor.b,
                                                     block.outlineColor.a * run.color.a}
                                             : run.color;
                const SDL_Color color = ToSdl(tint, block.alpha);
                // The glyph is requested opaque and the alpha stays in the quad, so a fading label
                // keeps asking for the same colour and is not faded twice.
                const GlyphCache::Glyph& g =
                    bakeColours ? glyphs_.Get(*face, p.cp, pass == 0 ? outline : 0, SDL_Color{color.r, color.g, color.b, 255})
                                : glyphs_.Get(*face, p.cp, pass == 0 ? outline : 0);
                if (!g.page) continue;
                const Vec2 shift = EffectOffset(run, p.charIndex, block.time, size);
                GlyphQuad quad;
                quad.page = g.page;
                quad.source = g.source;
                quad.target = SDL_FRect{left + p.x + static_cast<float>(g.offsetX) + shift.x,
                                        baseline + static_cast<float>(g.offsetY) + shift.y,
                                        static_cast<float>(g.source.w), static_cast<float>(g.source.h)};
                quad.color = bakeColours ? SDL_Color{255, 255, 255, color.a} : color;
                out.push_back(quad);
            }
        }
    }
}

}  // namespace qm
