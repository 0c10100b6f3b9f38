#pragma once
// The intro scene: the story panels, a skip button and the end marker that leads into the game.

namespace qm {

class World;

void BuildIntroScene(World& world);

}  // namespace qm
