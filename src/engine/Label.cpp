/*
 * Caches the runs of a text and rebuilds them on the first read after a change.
 */
#include "engine/Label.h"

#include <algorithm>

namespace qm {

void Label::SetText(std::string text) {
    // Setting the same text again keeps the parsed runs.
    if (text == text_) return;
    text_ = std::move(text);
    runsValid_ = false;
}

const std::vector<RichTextRun>& Label::Runs() const {
    // richText is a public field that changes without notice, so the value used for the cached
    // runs is compared here.
    if (!runsValid_ || runsRich_ != richText) {
        if (richText) {
            runs_ = RichText::Parse(text_);
        } else {
            runs_.clear();
            if (!text_.empty()) {
                RichTextRun run;
                run.text = text_;
                run.charCount = RichText::CodePointCount(text_);
                runs_.push_back(std::move(run));
            }
        }
        runsValid_ = true;
        runsRich_ = richText;
    }
    return runs_;
}

bool Label::IsAnimated() const {
    const auto& runs = Runs();
    return std::any_of(runs.begin(), runs.end(), [](const RichTextRun& r) { return r.bounce || r.shake; });
}

}  // namespace qm
