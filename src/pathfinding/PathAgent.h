#pragma once
// Moves its object along grid paths from the scene's PathGrid. The object's position is taken at
// every step, so code may place the object anywhere (a pooled zombie put at its spawn point): a jump
// farther than PathAgentCore::teleportDistance drops the old path and asks for a new one.
//
// Hiding the object forgets destination and path, so a pooled object comes back without stale
// requests.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "pathfinding/PathAgentCore.h"

namespace qm {

class PathAgent : public ComponentOf<PathAgent> {
public:
    PathAgent() = default;
    PathAgent(const PathAgent& other) : ComponentOf(other), core_(other.core_) {}

    // The agent's switches, as the game rules name them.
    bool canMove() const { return core_.canMove; }
    void SetCanMove(bool value) { core_.canMove = value; }
    float speed() const { return core_.speed; }
    void SetSpeed(float value) { core_.speed = value; }

    void SetDestination(Vec2 destination) { core_.SetDestination(destination); }
    Vec2 destination() const { return core_.destination(); }
    bool hasDestination() const { return core_.hasDestination(); }
    void SearchPath() { core_.SearchPath(); }

    bool pathPending() const { return core_.pathPending(); }
    bool reachedEndOfPath() const { return core_.reachedEndOfPath(); }
    /// The corner walked towards now; the object's own position without a path.
    Vec2 steeringTarget() const { return core_.steeringTarget(); }

    PathAgentCore& core() { return core_; }
    const PathAgentCore& core() const { return core_; }

    template <typename V>
    static void Fields(V& v) {
        v.Group("", &PathAgent::core_);
    }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    PathAgentCore core_;
};

}  // namespace qm
