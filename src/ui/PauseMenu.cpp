#include "ui/PauseMenu.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <limits>

namespace qm {

PauseMenu* PauseMenu::In(World& world) {
    SceneObject* object = world.FindByPath(kPath);
    return object ? object->GetComponent<PauseMenu>() : nullptr;
}

void PauseMenu::OnDestroy() {
    // A scene reload or the end of the battle while paused must not leave the next scene frozen.
    world().time().paused = false;
}

bool PauseMenu::paused() const { return world().time().paused; }

void PauseMenu::SetPaused(bool paused) {
    world().time().paused = paused;
    SceneObject* shown = overlay.Get();
    if (!shown) return;
    shown->SetActive(paused);
    // Over every popup and notice that scene content put after it.
    if (paused) gameObject().SetSiblingIndex(std::numeric_limits<int>::max());
}

}  // namespace qm
