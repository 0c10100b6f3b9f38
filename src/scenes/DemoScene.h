#pragma once
// A tiny scene that stands in until the game scene exists: a field with a spinner that moves by
// seeded random steps, and a canvas with a start button.

namespace qm {

class World;
class StateDump;

void BuildDemoScene(World& world, StateDump& dump);

}  // namespace qm
