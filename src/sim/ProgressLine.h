#pragma once
// The "where are we" line of a long simulation. On a terminal it is one line rewritten in place;
// elsewhere (a log file, CI) a plain line now and then, so the log stays short.

#include <ostream>
#include <string>

namespace qm {

class ProgressLine {
public:
    /// Seconds between lines when not live.
    static constexpr double kPlainInterval = 5.0;
    /// Seconds between rewrites when live.
    static constexpr double kLiveInterval = 0.1;

    ProgressLine(std::ostream& out, bool live) : out_(out), live_(live) {}
    ~ProgressLine() { Clear(); }

    /// Shows `text` unless the last line went out less than the interval ago (`wallSeconds` on any
    /// steady clock).
    void Update(const std::string& text, double wallSeconds);
    /// Removes a live line, so that other output starts on a clean line.
    void Clear();

private:
    std::ostream& out_;
    bool live_;
    bool shown_ = false;
    double last_ = -1e300;
};

}  // namespace qm
