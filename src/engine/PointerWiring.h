#pragma once
// Connects a pointer router's world side to the world's main camera: presses that miss the UI reach
// the topmost collider under the pointer on the camera's event layer mask, or, on empty ground, the
// camera's CameraPanZoom when it has one.

namespace qm {

class PointerRouter;
class World;

void ConnectPointerToMainCamera(PointerRouter& router, World& world);

}  // namespace qm
