/*
 * Throttles the progress line: a live one is overwritten in place, a plain one ends with a newline
 * and stays.
 */
#include "sim/ProgressLine.h"

namespace qm {

void ProgressLine::Update(const std::string& text, double wallSeconds) {
    // `last_` starts at -1e300, so the first call gets through.
    if (wallSeconds - last_ < (live_ ? kLiveInterval : kPlainInterval)) return;
    last_ = wallSeconds;
    if (live_) {
        out_ << "\r\033[K" << text << std::flush;
        shown_ = true;
    } else {
        out_ << text << '\n' << std::flush;
    }
}

void ProgressLine::Clear() {
    if (!shown_) return;
    out_ << "\r\033[K" << std::flush;
    shown_ = false;
}

}  // namespace qm
