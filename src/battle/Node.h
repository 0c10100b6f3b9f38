#pragma once
// A placed building, a child of Game.buildingContainer: a tower or the production building. Only the
// fields that scans of the field read are here so far; the building field's dragging and merging
// join them.

#include "engine/Component.h"

#include <string>

namespace qm {

class Node : public ComponentOf<Node> {
public:
    /// Being removed: scans of buildings pass over it.
    bool isDeleting = false;
    /// "Tower" or "Crafter".
    std::string nodeType;
    int nodeLevel = 1;
};

}  // namespace qm
