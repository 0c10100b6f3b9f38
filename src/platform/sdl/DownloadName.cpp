/*
 * Builds a file name from stem, local time stamp, optional try number and extension; attempt 1
 * adds no number.
 */
#include "platform/sdl/DownloadName.h"

namespace qm {

std::string DownloadName(std::string_view stem, std::string_view extension, std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return std::string(stem) + "-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "") + std::string(extension);
}

}  // namespace qm
