#pragma once
// Measures label texts with the game's real fonts and its own line breaking, without a window: a
// software renderer over a small memory surface holds the glyph cache. For `qm-tool i18n check`.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/TextPainter.h"

namespace qm {

class TextMeasure {
public:
    TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    ~TextMeasure();

    /// False when no font could be loaded; Measure then gives nothing.
    bool Ready() const { return ready_; }
    /// Width and height of the text laid out at `fontSize` in a box `width` wide (wrapping when asked).
    std::optional<Vec2> Measure(const std::string& text, const std::string& font, float fontSize, float width, bool wrap);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<TextPainter> painter_;
    bool ready_ = false;
};

}  // namespace qm
