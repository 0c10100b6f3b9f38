/*
 * Copies the layout group's preferred size onto the rect beside it, axis by axis.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/LayoutGroup.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace qm {

void ContentSizeFitter::SetLayoutSize() {
    UIRect* r = gameObject().GetComponent<UIRect>();
    const LayoutGroup* group = gameObject().GetComponent<LayoutGroup>();
    if (!r || !group || !group->enabled()) return;
    const Vec2 preferred = group->PreferredSize();
    // Starting from the current size leaves an unconstrained axis as it was.
    Vec2 size = r->Size();
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    r->SetSize(size);
}

}  // namespace qm
