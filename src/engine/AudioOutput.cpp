/*
 * Looks up the AudioOutput that belongs to the given world.
 */
#include "engine/AudioOutput.h"

#include "engine/World.h"

namespace qm {

AudioOutput& AudioOutput::Of(World& world) { return world.System<AudioOutput>(); }

}  // namespace qm
