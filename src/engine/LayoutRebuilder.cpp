/*
 * Walks a subtree twice with the same step for each object, first children before parents, then
 * parents before children. The first walk lets a fitter measure children that are already sized;
 * the second places everything again with the final sizes.
 */
#include "engine/LayoutRebuilder.h"

#include "engine/ContentSizeFitter.h"
#include "engine/FindExact.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {

// The fitter runs before the group, so that the group aligns its children within the new size.
void LayOut(SceneObject& object) {
    if (auto* fitter = FindExact<ContentSizeFitter>(object); fitter && fitter->enabled())
        fitter->SetLayoutSize();
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
}

void SizesUp(SceneObject& object) {
    // Stopping here skips the whole subtree, which keeps its last layout.
    if (!object.TakesPart()) return;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (SceneObject* child = object.GetChild(i)) SizesUp(*child);
    LayOut(object);
}

void PositionsDown(SceneObject& object) {
    if (!object.TakesPart()) return;
    LayOut(object);
    for (size_t i = 0; i < object.childCount(); ++i)
        if (SceneObject* child = object.GetChild(i)) PositionsDown(*child);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayout(SceneObject& root) {
    SizesUp(root);
    PositionsDown(root);
}

}  // namespace qm
