#include "battle/Game.h"
#include "battle/Node.h"

#include "engine/SceneObject.h"

#include <algorithm>

namespace qm {

int Game::FindHighestNodeLevel() const {
    int highest = 0;
    bool anyTower = false;
    if (const SceneObject* container = buildingContainer.Get())
        for (const SceneObject* child : container->Children()) {
            const Node* node = child->GetComponent<Node>();
            if (!node || node->isDeleting || node->nodeType != "Tower") continue;
            highest = anyTower ? std::max(highest, node->nodeLevel) : node->nodeLevel;
            anyTower = true;
        }
    return anyTower ? highest : 1;
}

}  // namespace qm
