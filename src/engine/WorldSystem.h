#pragma once
// A per-world part of the run time (animators, colliders, cameras, audio output). The world makes
// each kind on first use through World::System<T>() and destroys it with itself.

namespace qm {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Runs in every step after scheduled calls and before LateUpdate, in the order the systems were made.
    virtual void Advance(World&) {}
};

}  // namespace qm
