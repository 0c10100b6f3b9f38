#pragma once
// Rich-text markup of UI texts, parsed into runs of one style.
//
// Tags (names in any case):
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=#RGBA>, <color=NAME> (black, blue, green,
//   orange, purple, red, white, yellow; the value may be quoted) ... </color>   nests: </color>
//   returns to the colour outside;
//   <bounce> ... </bounce>, <shake> ... </shake>   mark the characters as animated.
// Each kind of tag nests on its own, so tags of different kinds need not close in order. Unknown
// tags and malformed ones (a bad colour, a '<' without '>') stay in the text as written; a closing
// tag with nothing open is dropped, and tags left open run to the end.

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct RichTextRun {
    std::string text;            ///< UTF-8, tags removed
    std::optional<Color> color;  ///< none: the label's own colour
    bool bounce = false;
    bool shake = false;
    int firstChar = 0;  ///< index of the run's first character (code point) in the whole text
    int charCount = 0;  ///< code points in the run
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    static std::vector<RichTextRun> Parse(std::string_view markup);
    /// The visible text: every run's text in order.
    static std::string PlainText(const std::vector<RichTextRun>& runs);
    /// The text in a <bounce> or a <shake> tag.
    static std::string Bouncing(std::string_view text);
    static std::string Shaking(std::string_view text);
    /// A colour value as written after "color=", without quotes; none when it is not one.
    static std::optional<Color> ParseColor(std::string_view value);
    static int CodePointCount(std::string_view utf8);

    /// Offset of one character of an animated run from its resting place, in the units of the
    /// font size: bounce hops it up in a wave that runs along the text, shake jitters it. The result
    /// depends only on the arguments, so every front end and every replay draws the same; pass real
    /// time so that the game speed does not change it. Zero for a run that is not animated.
    static Vec2 AnimationOffset(const RichTextRun& run, int charIndex, double time, float fontSize);

    // Effect strength, as fractions of the font size, and pace.
    static constexpr float kBounceHeight = 0.2f;
    static constexpr double kBounceSpeed = 6.0;     // radians per second
    static constexpr double kBounceStagger = 0.45;  // radians between neighbouring characters
    static constexpr float kShakeAmplitude = 0.06f;
    static constexpr double kShakeRate = 24.0;  // new jitter positions per second
};

}  // namespace qm
