#pragma once
// The state of one walker that follows grid paths: where it wants to go, whether and how fast it
// moves, and the path it is on. It plans nothing itself: it hands requests to a PathService, which
// answers them between frames, and it walks the answer exactly along its corners. Agents do not
// push each other.

#include "engine/FieldTable.h"
#include <cstddef>
#include <vector>

#include "pathfinding/PathVec.h"

namespace qm {

class PathService;
struct PathResult;

class PathAgentCore {
public:
    PathAgentCore() = default;
    explicit PathAgentCore(PathService* service);
    /// A copy takes the settings and the service, not the destination or the path.
    PathAgentCore(const PathAgentCore& other);
    PathAgentCore& operator=(const PathAgentCore& other);
    ~PathAgentCore();

    void SetService(PathService* service);
    PathService* service() const { return service_; }

    bool canMove = true;
    /// Units per second of scaled time.
    float speed = 1;
    /// Scaled seconds between re-plans while the agent may move; 0 or less re-plans only on demand.
    float repathRate = 0.5f;
    /// A destination that moves farther than this from the one last planned for is re-planned at once.
    float repathDistance = 0.01f;
    /// A position handed to Advance this far from where the agent last stood counts as a relocation
    /// (a pooled object placed anew): the old path is dropped and a new one requested.
    float teleportDistance = 0.5f;

    template <typename V>
    static void Fields(V& v) {
        v.Value("speed", &PathAgentCore::speed);
        v.Value("repathRate", &PathAgentCore::repathRate);
        v.Value("repathDistance", &PathAgentCore::repathDistance);
        v.Value("teleportDistance", &PathAgentCore::teleportDistance);
    }

    /// A new destination (beyond repathDistance) asks for a path at once and clears
    /// reachedEndOfPath, which until the new path arrives belonged to the old destination.
    void SetDestination(PathVec destination);
    PathVec destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    /// Asks for a new path to the destination now; requests made before it is answered are merged.
    void SearchPath();
    /// Forgets destination, path and pending request (for an agent that is switched off).
    void ResetPath();

    /// A path request has been made and not yet answered.
    bool pathPending() const { return pending_; }
    /// The agent stands at the last corner of its current path.
    bool reachedEndOfPath() const { return reachedEnd_; }
    /// The corner the agent walks towards now: the path's end once reached, its own position without a path.
    PathVec steeringTarget() const;
    /// False when the current path ends at the nearest reachable point instead of the destination.
    bool pathReachesDestination() const { return reachesDestination_; }
    const std::vector<PathVec>& path() const { return path_; }
    /// Index in path() of the corner being walked to.
    size_t pathIndex() const { return index_; }
    PathVec position() const { return position_; }

    /// One step: takes the object's position, re-plans when due and, when it may move, walks
    /// speed x scaledDelta along the path. Returns the new position.
    PathVec Advance(PathVec position, float scaledDelta);

private:
    friend class PathService;

    void CopySettings(const PathAgentCore& other);
    void TryEnqueue();
    /// Called by the service with the answer; swaps the points out of result.
    void ReceivePath(PathResult& result);

    PathService* service_ = nullptr;
    PathVec destination_;
    PathVec plannedDestination_;
    bool hasDestination_ = false;
    PathVec position_;
    bool hasPosition_ = false;
    std::vector<PathVec> path_;
    size_t index_ = 0;
    bool pending_ = false;
    bool queued_ = false;
    bool reachedEnd_ = false;
    bool reachesDestination_ = false;
    float sinceRepath_ = 0;
    size_t serviceSlot_ = 0;  ///< index in the service's agent list
};

}  // namespace qm
