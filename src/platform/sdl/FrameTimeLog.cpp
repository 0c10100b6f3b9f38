#include "platform/sdl/FrameTimeLog.h"

namespace qm {

FrameTimeLog::FrameTimeLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    times_.reserve(1 << 16);  // an hour at 60 fps before the first growth
}

FrameTimeLog::~FrameTimeLog() {
    if (!file_) return;
    // Written at the end, not per frame, so that the log itself never shows up in what it measures.
    for (const float ms : times_) std::fprintf(file_, "%.3f\n", static_cast<double>(ms));
    std::fclose(file_);
}

void FrameTimeLog::FrameStart(uint64_t ticks, uint64_t ticksPerSecond) {
    if (started_ && ticksPerSecond > 0)
        times_.push_back(static_cast<float>(1000.0 * static_cast<double>(ticks - last_) / static_cast<double>(ticksPerSecond)));
    started_ = true;
    last_ = ticks;
}

}  // namespace qm
