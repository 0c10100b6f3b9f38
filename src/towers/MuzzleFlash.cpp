/*
 * Switches the child at flashPath on or off by event name; other events and a missing child are
 * ignored.
 */
#include "towers/MuzzleFlash.h"

#include "engine/SceneObject.h"

namespace qm {

void MuzzleFlash::OnAnimationEvent(const std::string& name) {
    if (name == showEvent)
        Show(true);
    else if (name == hideEvent)
        Show(false);
}

void MuzzleFlash::Show(bool shown) {
    if (SceneObject* flash = gameObject().Find(flashPath)) flash->SetActive(shown);
}

}  // namespace qm
