/*
 * Runs the normal glyph cache and text painter against a 16 by 16 memory surface, so text can be
 * measured without a window. The constructor builds each part on the one before it and sets ready_
 * last. Measure therefore gives nullopt when the renderer or the fonts failed, and otherwise wraps
 * the text in a one-run block for the painter.
 */
#include "platform/sdl/TextMeasure.h"

namespace qm {

TextMeasure::TextMeasure() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    fonts_ = std::make_unique<FontLibrary>();
    const bool fontsLoaded = fonts_->LoadDefaults();
    if (!renderer_ || !fontsLoaded) return;
    glyphs_ = std::make_unique<GlyphCache>(renderer_, *fonts_);
    painter_ = std::make_unique<TextPainter>(*fonts_, *glyphs_);
    ready_ = true;
}

TextMeasure::~TextMeasure() {
    painter_.reset();
    glyphs_.reset();  // textures go before the renderer that owns them
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::optional<Vec2> TextMeasure::Measure(const std::string& text, const std::string& font, float fontSize,
                                         float width, bool wrap) {
    if (!ready_) return std::nullopt;
    TextBlock block;
    block.runs = {TextRun{text, Color::White()}};
    block.font = font;
    block.fontSize = fontSize;
    // The box is a million units tall, so only the width limits the text, and only when `wrap` is
    // set.
    block.box = RectF{0, 0, width, 1e6f};
    block.wrap = wrap;
    const Vec2 size = painter_->Measure(block);
    glyphs_->TrimIfFull();
    return size;
}

}  // namespace qm
