/*
 * Hands both requests to the page's qmSyncData hook; where the page defines none, a sync does
 * nothing and the log line is printed at once.
 */
#include "platform/web/WebFileSystem.h"

#include <emscripten.h>

namespace qm {

void WebFileSystem::RequestSync() {
    EM_ASM({
        if (Module.qmSyncData) Module.qmSyncData();
    });
}

void WebFileSystem::LogWhenSynced(const std::string& line) {
    EM_ASM(
        {
            const text = UTF8ToString($0);
            if (Module.qmSyncData)
                Module.qmSyncData(() => console.log(text));
            else
                console.log(text);
        },
        line.c_str());
}

}  // namespace qm
