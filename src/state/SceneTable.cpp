/*
 * Looks up a scene's builder and returns a copy, so the table can serve the name again.
 */
#include "state/SceneTable.h"

#include "engine/Log.h"

namespace qm {

World::SceneBuilder SceneTable::Builder(const std::string& name) const {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        LogError("scene '" + name + "' has no builder; loading it empty");
        return {};
    }
    return it->second;
}

}  // namespace qm
