#pragma once
// A UI text. Its text is rich-text markup (see RichText); the front ends draw the parsed runs, each
// in its colour or the label's, and move the characters of animated runs by
// RichText::AnimationOffset. The font is a name that the font lists of the game swap at run time.
// Labels are not hit by the UI ray query unless asked (raycastTarget), so texts laid over a
// button never take its press.

#include "engine/FieldTable.h"
#include "engine/Alignment.h"
#include "engine/Component.h"
#include "engine/RichText.h"
#include "engine/UIGraphic.h"

#include <string>
#include <vector>

namespace qm {

class Label : public ComponentOf<Label, UIGraphic> {
public:
    Label() { raycastTarget = false; }
    explicit Label(std::string text) : Label() { SetText(std::move(text)); }

    float fontSize = 36;
    Alignment alignment = Alignment::MiddleCenter;
    std::string font = "DejaVu Sans";
    /// Off: the text is shown as written, tags and all.
    bool richText = true;
    bool wordWrap = true;

    /// The text is read by the scene's Label reader, which also gives the label its translator.
    template <typename V>
    static void Fields(V& v) {
        UIGraphic::Fields(v);
        v.Value("fontSize", &Label::fontSize);
        v.Enum("alignment", &Label::alignment, kAlignments);
        v.Value("font", &Label::font);
        v.Value("richText", &Label::richText);
        v.Value("wordWrap", &Label::wordWrap);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::vector<RichTextRun>& Runs() const;
    /// The text without its tags.
    std::string PlainText() const { return RichText::PlainText(Runs()); }
    /// Some run bounces or shakes, so the label must be redrawn every frame.
    bool IsAnimated() const;

private:
    std::string text_;
    mutable std::vector<RichTextRun> runs_;
    mutable bool runsValid_ = true;
    mutable bool runsRich_ = true;
};

}  // namespace qm
