#pragma once
// The page's data directory: an in-memory folder that page.js fills from the browser's IndexedDB
// before the game starts (emscripten's IDBFS) and copies back when asked. A request while a copy
// is under way makes one more copy after it, so the last change always reaches IndexedDB.

#include <string>

namespace qm {

class WebFileSystem {
public:
    /// Where page.js mounts the IndexedDB folder.
    static constexpr const char* kDataDirectory = "/data";

    /// Starts a copy of the data directory to IndexedDB; returns at once.
    static void RequestSync();
    /// Prints `line` to the console once every change so far has reached IndexedDB.
    static void LogWhenSynced(const std::string& line);
};

}  // namespace qm
