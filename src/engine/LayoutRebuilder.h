#pragma once
// Brings the layout of a UI subtree up to date: fitters size their rects, groups place their
// children. Sizes are settled from the leaves up, then positions from the top down, so a list that
// fits its rows sits right in the panel that stacks it.

namespace qm {

class SceneObject;

class LayoutRebuilder {
public:
    /// Lays out `root` and every active object under it.
    static void ForceRebuildLayout(SceneObject& root);
};

}  // namespace qm
