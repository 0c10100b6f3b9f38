#include "engine/PointerWiring.h"

#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/PointerRouter.h"
#include "engine/World.h"

namespace qm {

void ConnectPointerToMainCamera(PointerRouter& router, World& world) {
    // The camera is looked up on every call: scenes change, and with them the main camera.
    router.worldTarget = [&world](Vec2 screen) -> SceneObject* {
        const Camera* camera = Camera::Main(world);
        if (!camera || !camera->ViewportContainsScreenPoint(screen)) return nullptr;
        Collider2D* hit = Physics2D::OverlapPoint(world, camera->ScreenToWorldPoint(screen), camera->eventMask);
        if (hit) return &hit->gameObject();
        // Empty ground: the camera's own drag control, when it has one.
        auto* panZoom = camera->gameObject().GetComponent<CameraPanZoom>();
        return panZoom && panZoom->isActiveAndEnabled() ? &camera->gameObject() : nullptr;
    };
    router.screenToWorld = [&world](Vec2 screen) {
        const Camera* camera = Camera::Main(world);
        return camera ? camera->ScreenToWorldPoint(screen) : screen;
    };
    router.worldToScreen = [&world](Vec2 point) {
        const Camera* camera = Camera::Main(world);
        return camera ? camera->WorldToScreenPoint(point) : point;
    };
}

}  // namespace qm
