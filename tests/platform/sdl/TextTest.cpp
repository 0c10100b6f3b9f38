/*
 * Tests text drawing by its pixels. The fixture loads the fonts, draws a TextBlock on a black
 * canvas and flushes; Ink then finds the smallest box around the bright pixels, and the tests
 * compare that box with the layout box, with SDL2_ttf's own picture or with another drawing.
 * Tolerances of a few pixels absorb rounding and smoothing. Font lookup and the renderer's draw
 * counts are checked directly.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "SoftwareCanvas.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlRenderer2D.h"
#include "platform/sdl/TextPainter.h"

namespace qm {
namespace {

// Pixel bounds that include both ends: columns 20 to 29 are 10 wide. The minimums start huge and
// the maximums at -1, so the first pixel found sets all four. Width and Height mean nothing while
// the box is empty.
struct Box {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool Empty() const { return maxX < 0; }
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};

// Ink of a canvas drawn white on black.
Box Ink(const test::SoftwareCanvas& canvas, int threshold = 64, int fromX = 0, int toX = 1 << 20) {
    // Green alone measures brightness, which suits white text and the pure green runs of the
    // animation test. Columns run from fromX up to but not including toX, so two calls sharing a
    // split column never count a pixel twice.
    Box box;
    for (int y = 0; y < canvas.surface->h; ++y)
        for (int x = fromX; x < std::min(canvas.surface->w, toX); ++x)
            if (canvas.At(x, y).g > threshold) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
    return box;
}

// Reads alpha instead of green, because a blended SDL2_ttf surface has the text colour throughout
// and keeps the glyph's shape in alpha.
Box Ink(SDL_Surface* s, int threshold = 64) {
    Box box;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
            if (a > threshold) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
        }
    SDL_UnlockSurface(s);
    return box;
}

// One white run, placed top left so that expected positions follow from the box's corner; tests
// change the fields they are about.
TextBlock Block(std::string text, std::string font, float size, RectF box) {
    TextBlock block;
    block.runs = {TextRun{std::move(text), Color::White()}};
    block.font = std::move(font);
    block.fontSize = size;
    block.box = box;
    block.alignX = TextAlignX::Left;
    block.alignY = TextAlignY::Top;
    return block;
}

class TextTest : public ::testing::Test {
protected:
    TextTest() : canvas(400, 200), renderer(canvas.renderer, &fonts) {}
    // Loaded here and not in the constructor, since a fatal failure in SetUp keeps the test body
    // from running without fonts.
    void SetUp() override { ASSERT_TRUE(fonts.LoadDefaults()); }
    // Clears to black first, so a test can draw repeatedly and measure only the latest text. The
    // flush must come before any pixel is read.
    void Draw(const TextBlock& block) {
        renderer.BeginFrame(Color{0, 0, 0, 1});
        renderer.DrawText({}, block);
        renderer.Flush();
    }
    // The order matters: the renderer holds pointers to the fonts and the canvas's renderer, so it
    // is built last and destroyed first.
    FontLibrary fonts;
    test::SoftwareCanvas canvas;
    SdlRenderer2D renderer;
};

TEST_F(TextTest, FontsComeFromFontconfigAndTheListsLineUp) {
    bool exact = false;
    const auto dejavu = FontLibrary::Locate("DejaVu Sans", &exact);
    ASSERT_TRUE(dejavu);
    EXPECT_TRUE(exact);
    EXPECT_NE(dejavu->path.find("DejaVuSans"), std::string::npos);
    const auto chinese = FontLibrary::Locate("WenQuanYi Micro Hei", &exact);
    ASSERT_TRUE(chinese);
    EXPECT_TRUE(exact);
    const auto missing = FontLibrary::Locate("No Such Family Anywhere", &exact);
    ASSERT_TRUE(missing) << "fontconfig always offers a stand-in";
    // A result alone doesn't mean the family was found; callers have to look at this flag.
    EXPECT_FALSE(exact);

    const FontLists& lists = fonts.Lists();
    ASSERT_FALSE(lists.normalFonts.empty());
    EXPECT_EQ(lists.normalFonts.size(), lists.chineseFonts.size());
    EXPECT_EQ(lists.normalFonts.size(), lists.russianFonts.size());
    for (const auto* list : {&lists.normalFonts, &lists.chineseFonts, &lists.russianFonts})
        for (const std::string& name : *list) EXPECT_TRUE(fonts.Has(name)) << name;
    // Were both names served by one file, the fallback test below would compare a font with
    // itself.
    EXPECT_NE(fonts.File(FontLibrary::kChinese)->path, fonts.File(FontLibrary::kRegular)->path);
}

// The atlas draws glyph by glyph; SDL2_ttf renders a whole string at once. Both must put the ink in
// the same place, or labels would sit off their baseline.
TEST_F(TextTest, GlyphAtlasMatchesSdlTtfPlacement) {
    struct Case {
        const char* font;
        const char* text;
    };
    const Case cases[] = {
        {FontLibrary::kRegular, "Wall HP 1.5K"},
        {FontLibrary::kBold, "Level up"},
        {FontLibrary::kRegular, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\x99"},  // Привет Й
        {FontLibrary::kChinese, "\xE5\x8D\x87\xE7\xBA\xA7\xE4\xBA\x86"},                  // 升级了
        {FontLibrary::kRegular, "jÅgy"},  // descenders, a ring above the cap height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The box starts at (20, 30), and those offsets are subtracted below: ink at canvas row 38
        // corresponds to row 8 of the SDL2_ttf picture.
        Draw(Block(c.text, c.font, 32, RectF{20, 30, 360, 100}));
        const Box drawn = Ink(canvas);
        ASSERT_FALSE(drawn.Empty());

        const FontLibrary::Face* face = fonts.Get(c.font, 32);
        ASSERT_NE(face, nullptr);
        // Uses the library's own face at the same size, so only placement can differ. The surface
        // belongs to the caller and is freed once measured.
        SDL_Surface* whole = TTF_RenderUTF8_Blended(face->font, c.text, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(whole, nullptr);
        const Box reference = Ink(whole);
        SDL_FreeSurface(whole);
        // SDL2_ttf's string picture starts at the line top (no glyph reaches above the ascent here).
        EXPECT_NEAR(drawn.minY - 30, reference.minY, 1);
        EXPECT_NEAR(drawn.maxY - 30, reference.maxY, 1);
        EXPECT_NEAR(drawn.minX - 20, reference.minX, 1);
        EXPECT_NEAR(drawn.Width(), reference.Width(), 3);  // kerning may differ by a pixel or two
    }
}

TEST_F(TextTest, ChineseInALatinFontFallsBackToTheChineseFont) {
    const char* text = "\xE5\x8D\x87\xE7\xBA\xA7";  // 升级
    Draw(Block(text, FontLibrary::kRegular, 32, RectF{20, 30, 360, 100}));
    const Box fallback = Ink(canvas);
    Draw(Block(text, FontLibrary::kChinese, 32, RectF{20, 30, 360, 100}));
    const Box native = Ink(canvas);
    ASSERT_FALSE(native.Empty());
    // A fallback that drew nothing fails here too: an empty box has a width of -1048576.
    EXPECT_NEAR(fallback.Width(), native.Width(), 1);
    EXPECT_NEAR(fallback.Height(), native.Height(), 1);
    // DejaVu's baseline sits a little differently, but the glyphs are the Chinese font's, not boxes.
    EXPECT_NEAR(fallback.minY, native.minY, 4);
}

TEST_F(TextTest, AlignmentPlacesTextInItsBox) {
    const RectF box{50, 40, 300, 120};
    TextBlock block = Block("Start wave", FontLibrary::kBold, 28, box);
    block.alignX = TextAlignX::Center;
    block.alignY = TextAlignY::Middle;
    Draw(block);
    const Box centred = Ink(canvas);
    EXPECT_NEAR((centred.minX + centred.maxX) / 2.0, box.x + box.w / 2, 3);
    // The box's centre is (200, 100). The vertical tolerance is wider because these letters have
    // no descenders, so the ink's middle isn't the line's middle.
    EXPECT_NEAR((centred.minY + centred.maxY) / 2.0, box.y + box.h / 2, 6);

    block.alignX = TextAlignX::Right;
    block.alignY = TextAlignY::Bottom;
    Draw(block);
    const Box corner = Ink(canvas);
    EXPECT_NEAR(corner.maxX, box.x + box.w, 4);
    EXPECT_LE(corner.maxY, box.y + box.h);
    // The box ends at y = 160, so the lowest ink must fall between 147 and 160, leaving room for
    // the descender space under the letters.
    EXPECT_GT(corner.maxY, box.y + box.h - 14);
}

TEST_F(TextTest, WrapKeepsLinesInsideTheBoxAndBestFitShrinks) {
    const RectF narrow{20, 10, 150, 180};
    TextBlock block = Block("Merge two towers of the same level", FontLibrary::kRegular, 24, narrow);
    Draw(block);
    const Box oneLine = Ink(canvas);
    // Makes sure the sentence is too wide at this size; otherwise the wrapping checks below would
    // pass without any wrapping.
    EXPECT_GT(oneLine.maxX, narrow.x + narrow.w) << "unwrapped text runs past the box";

    block.wrap = true;
    Draw(block);
    const Box wrapped = Ink(canvas);
    EXPECT_LE(wrapped.maxX, narrow.x + narrow.w);
    // 72 pixels of ink, more than one line at size 24 can cover.
    EXPECT_GE(wrapped.Height(), 3 * 24) << "several lines";
    EXPECT_NEAR(wrapped.minX, narrow.x, 3) << "no line starts with the space it broke at";

    // Chinese has no spaces: it breaks between characters.
    TextBlock chinese = Block("\xE5\x90\x88\xE5\xB9\xB6\xE4\xB8\xA4\xE5\xBA\xA7\xE5\x90\x8C\xE7\xBA\xA7\xE7\x9A\x84"
                              "\xE5\xA1\x94\xE6\x8A\x8A\xE5\xAE\x83\xE4\xBB\xAC\xE5\x8F\x98\xE5\xBC\xBA",
                              FontLibrary::kChinese, 24, narrow);
    chinese.wrap = true;
    Draw(chinese);
    const Box chineseWrapped = Ink(canvas);
    EXPECT_LE(chineseWrapped.maxX, narrow.x + narrow.w);
    EXPECT_GE(chineseWrapped.Height(), 2 * 24);

    TextBlock fit = Block("Merge two towers of the same level", FontLibrary::kRegular, 24, RectF{20, 10, 150, 40});
    // Without wrapping, the text can only fit by shrinking. The ink must be over 120 of the 150
    // units wide, so falling straight to the minimum size of 6 wouldn't do.
    fit.bestFit = true;
    fit.minFontSize = 6;
    Draw(fit);
    const Box fitted = Ink(canvas);
    EXPECT_LE(fitted.maxX, 20 + 150);
    EXPECT_GT(fitted.Width(), 120) << "shrunk to the box, not far below it";
    // Measuring has to use the shrunken size as well, with one unit of slack for rounding.
    EXPECT_LT(renderer.MeasureText(fit).x, 151);
}

TEST_F(TextTest, RunsKeepTheirColoursAndScaleWithTheView) {
    TextBlock block = Block("", FontLibrary::kBold, 30, RectF{10, 10, 380, 60});
    block.runs = {TextRun{"RED ", Color{1, 0, 0, 1}}, TextRun{"BLUE", Color{0, 0, 1, 1}}};
    Draw(block);
    // The starting values lie outside what a hit can give, so the first red or blue pixel replaces
    // them. The counts are checked first because 0 < 1000 would pass with no pixels at all.
    int red = 0, blue = 0, reddestX = 0, bluestX = 1000;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x) {
            const test::Rgba p = canvas.At(x, y);
            // The strict limits leave out smoothed edge pixels, whose colours are mixed with the
            // background.
            if (p.r > 200 && p.b < 50) ++red, reddestX = std::max(reddestX, x);
            if (p.b > 200 && p.r < 50) ++blue, bluestX = std::min(bluestX, x);
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    EXPECT_LT(reddestX, bluestX) << "runs follow each other in order";

    // A view at half scale draws half-size text at half the position.
    const Vec2 full = renderer.MeasureText(block);
    renderer.SetView(ViewTransform{0.5f, 0.5f, 0, 0});
    const Vec2 half = renderer.MeasureText(block);
    // The text is half as large on screen, but its measure is converted back. The 8% allows for
    // glyph widths rounding differently at the smaller size: 150 may come back as 138 to 162.
    EXPECT_NEAR(half.x, full.x, full.x * 0.08f) << "measured in view units either way";
}

TEST_F(TextTest, AnimatedRunsMoveOnlyTheirOwnLetters) {
    TextBlock block = Block("", FontLibrary::kBold, 30, RectF{10, 60, 380, 60});
    block.runs = {TextRun{"Still ", Color{0, 1, 0, 1}}, TextRun{"Jumpy", Color{0, 1, 0, 1}, true}};
    // The column where the second run starts: the box's left edge plus the first run's width. The
    // trailing space leaves a gap, so neither run's ink reaches over the split.
    const int split = 10 + static_cast<int>(renderer.MeasureText(Block("Still ", FontLibrary::kBold, 30, {})).x);
    TextBlock still = block;
    // The same block without the bounce gives the resting positions to compare with.
    still.runs[1].bounce = false;
    Draw(still);
    const Box stillRest = Ink(canvas, 64, 0, split);
    const Box jumpyRest = Ink(canvas, 64, split);
    int highest = jumpyRest.minY;
    for (int step = 0; step < 20; ++step) {
        // Samples times 0 to 0.95 in steps of 0.05, close enough together to catch a letter near
        // the top of its hop.
        block.time = step * 0.05;
        Draw(block);
        const Box stillNow = Ink(canvas, 64, 0, split);
        const Box jumpyNow = Ink(canvas, 64, split);
        EXPECT_EQ(stillNow.minY, stillRest.minY) << "the still run keeps its place";
        EXPECT_EQ(stillNow.maxY, stillRest.maxY);
        EXPECT_LE(jumpyNow.maxY, jumpyRest.maxY) << "letters hop up, never down";
        highest = std::min(highest, jumpyNow.minY);
    }
    // A fifth of size 30 is 6 pixels; asking for 5 allows for samples that miss the very top.
    EXPECT_LE(highest, jumpyRest.minY - 5) << "a hop of about a fifth of the font size";
}

TEST_F(TextTest, RepeatedLabelsReuseTheirGlyphs) {
    const TextBlock block = Block("Coins 12345", FontLibrary::kRegular, 26, RectF{10, 10, 380, 60});
    Draw(block);
    const size_t commandsFirst = renderer.LastStats().commands;
    for (int i = 0; i < 10; ++i) Draw(block);
    // The stats describe the latest frame: ten glyphs give 10 copies after eleven draws, not 110.
    // The space in the label draws nothing.
    EXPECT_EQ(renderer.LastStats().commands, commandsFirst);
    EXPECT_EQ(renderer.LastStats().copies, 10u) << "each glyph one plain copy from the atlas";
}

TEST_F(TextTest, UnknownFontFallsBackToTheDefault) {
    // Text in a font that was never loaded must still leave ink; which face draws it isn't
    // checked.
    Draw(Block("Gems", "NoSuchFont", 30, RectF{10, 10, 380, 60}));
    EXPECT_FALSE(Ink(canvas).Empty());
}

}  // namespace
}  // namespace qm
