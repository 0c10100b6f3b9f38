#pragma once
// Writes each drawn frame's time, from its start to the next frame's start (the work, the present
// and whatever pacing waited), as milliseconds one a line, so that a run can be measured from
// outside. The lines are buffered and written when the log closes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qm {

class FrameTimeLog {
public:
    /// Opens `path` for writing; ok() says whether it could.
    explicit FrameTimeLog(const std::string& path);
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;
    ~FrameTimeLog();

    bool ok() const { return file_ != nullptr; }
    /// A frame starts at this performance-counter reading; the previous one ends there.
    void FrameStart(uint64_t ticks, uint64_t ticksPerSecond);
    /// Frames recorded so far.
    size_t count() const { return times_.size(); }

private:
    std::FILE* file_ = nullptr;
    uint64_t last_ = 0;
    bool started_ = false;
    std::vector<float> times_;
};

}  // namespace qm
