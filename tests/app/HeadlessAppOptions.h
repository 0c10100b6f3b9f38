#pragma once
// What the test harnesses that run the real app start it with: headless, offline, in a data
// directory of the test's, in American English so that texts read as the code writes them.

#include "app/CommandLine.h"
#include "platform/headless/HeadlessServices.h"

#include <filesystem>

namespace qm::test {

inline HeadlessServices::Options HeadlessServicesIn(const std::filesystem::path& dir) {
    HeadlessServices::Options o;
    o.dataDirectory = dir.string();
    o.system.locale = "en_US.UTF-8";
    return o;
}

/// With `tutorialDone`, the player is past the tutorial (every step counts as finished).
inline AppOptions HeadlessAppOptions(bool tutorialDone = false) {
    AppOptions a;
    a.headless = true;
    a.tutorialDone = tutorialDone;
    return a;
}

}  // namespace qm::test
