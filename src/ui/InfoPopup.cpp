/*
 * Activates the component's own object; calling it again changes nothing.
 */
#include "ui/InfoPopup.h"

#include "engine/SceneObject.h"

namespace qm {

void InfoPopup::OpenPopup() { gameObject().SetActive(true); }

}  // namespace qm
