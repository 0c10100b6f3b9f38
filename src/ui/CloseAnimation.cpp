/*
 * Deactivates the component's own object at once, with no wait or sound.
 */
#include "ui/CloseAnimation.h"

#include "engine/SceneObject.h"

namespace qm {

void CloseAnimation::Close() { gameObject().SetActive(false); }

}  // namespace qm
