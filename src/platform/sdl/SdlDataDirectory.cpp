/*
 * Asks SDL for the per-user folder, copies the path before freeing SDL's buffer, and strips
 * trailing separators but keeps a lone "/".
 */
#include "platform/sdl/SdlDataDirectory.h"

#include <SDL.h>

#include "engine/Log.h"

namespace qm {

std::string SdlDataDirectory::Path() {
    char* raw = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!raw) {
        LogError(std::string("data directory: the system offers none: ") + SDL_GetError());
        return {};
    }
    std::string path = raw;
    SDL_free(raw);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

}  // namespace qm
