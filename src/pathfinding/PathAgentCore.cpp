/*
 * Walks one agent along the corners of its path and manages its requests to the service.
 * SearchPath marks a request as pending, and TryEnqueue hands it over once both a service and a
 * position are known, which is why SetService and Advance call it again. ReceivePath ends the
 * request and swaps in the answer. Advance drives each step: it spots relocations, starts timed
 * re-plans and moves position_.
 */
#include "pathfinding/PathAgentCore.h"

#include <algorithm>
#include <cmath>

#include "pathfinding/PathResult.h"
#include "pathfinding/PathService.h"

namespace qm {

PathAgentCore::PathAgentCore(PathService* service) { SetService(service); }

PathAgentCore::PathAgentCore(const PathAgentCore& other) {
    CopySettings(other);
    SetService(other.service_);
}

PathAgentCore& PathAgentCore::operator=(const PathAgentCore& other) {
    if (this == &other) return *this;
    SetService(nullptr);
    ResetPath();
    // With the position forgotten, the next Advance accepts any place without taking it for a
    // jump.
    hasPosition_ = false;
    CopySettings(other);
    SetService(other.service_);
    return *this;
}

PathAgentCore::~PathAgentCore() { SetService(nullptr); }

void PathAgentCore::CopySettings(const PathAgentCore& other) {
    canMove = other.canMove;
    speed = other.speed;
    repathRate = other.repathRate;
    repathDistance = other.repathDistance;
    teleportDistance = other.teleportDistance;
}

void PathAgentCore::SetService(PathService* service) {
    if (service_ == service) return;
    if (service_ != nullptr) service_->Detach(this);
    service_ = service;
    if (service_ != nullptr) {
        service_->Attach(this);
        TryEnqueue();
    }
}

void PathAgentCore::SetDestination(PathVec destination) {
    if (!destination.IsFinite()) return;
    destination_ = destination;
    const bool wasSet = hasDestination_;
    hasDestination_ = true;
    const float limit = std::max(repathDistance, 0.0f);
    // Measured from the destination last planned for, not the previous one, so small moves add up:
    // with a limit of 0.01, steps of 0.004 in one direction trigger a new path at the third, 0.012
    // away.
    if (wasSet && (destination - plannedDestination_).SqrLength() <= limit * limit) return;
    reachedEnd_ = false;
    if (!pending_) SearchPath();  // a waiting request takes the newest destination anyway
}

void PathAgentCore::SearchPath() {
    if (!hasDestination_) return;
    pending_ = true;
    sinceRepath_ = 0;
    TryEnqueue();
}

void PathAgentCore::ResetPath() {
    if (queued_ && service_ != nullptr) service_->Cancel(this);
    hasDestination_ = false;
    pending_ = false;
    queued_ = false;
    path_.clear();
    index_ = 0;
    reachedEnd_ = false;
    reachesDestination_ = false;
    sinceRepath_ = 0;
}

// A pending request that cannot go out yet stays pending for a later call; queued_ keeps it from
// being entered twice.
void PathAgentCore::TryEnqueue() {
    if (pending_ && !queued_ && hasPosition_ && service_ != nullptr) service_->Enqueue(this);
}

PathVec PathAgentCore::steeringTarget() const {
    if (index_ < path_.size()) return path_[index_];
    return path_.empty() ? position_ : path_.back();
}

PathVec PathAgentCore::Advance(PathVec position, float scaledDelta) {
    if (!position.IsFinite()) return position;
    const float jump = std::max(teleportDistance, 0.0f);
    if (hasPosition_ && (position - position_).SqrLength() > jump * jump) {
        path_.clear();
        index_ = 0;
        reachedEnd_ = false;
        SearchPath();
    }
    position_ = position;
    hasPosition_ = true;
    TryEnqueue();
    if (!canMove) return position_;

    const float dt = std::isfinite(scaledDelta) && scaledDelta > 0 ? scaledDelta : 0.0f;
    // Reached only while canMove is true, so the re-plan timer stands still for a halted agent.
    sinceRepath_ += dt;
    if (hasDestination_ && !pending_ && repathRate > 0 && sinceRepath_ >= repathRate) SearchPath();

    float step = std::isfinite(speed) && speed > 0 ? speed * dt : 0.0f;
    // What is left of the step carries over to the next leg, so corners do not slow the agent: a
    // step of 1.0 over legs of 0.3 and 0.4 passes both corners and goes 0.3 into the third leg.
    // Dividing by distance needs no zero check, since it is greater than a step that is at least
    // 0.
    while (index_ < path_.size()) {
        const PathVec toCorner = path_[index_] - position_;
        const float distance = toCorner.Length();
        if (distance > step) {
            position_ = position_ + toCorner * (step / distance);
            break;
        }
        position_ = path_[index_];
        step -= distance;
        ++index_;
    }
    reachedEnd_ = !path_.empty() && index_ >= path_.size();
    return position_;
}

void PathAgentCore::ReceivePath(PathResult& result) {
    pending_ = false;
    queued_ = false;
    plannedDestination_ = destination_;
    path_.swap(result.points);
    reachesDestination_ = result.reachesDestination;
    // The first point is where the agent stands.
    index_ = path_.empty() ? 0 : 1;
    while (index_ < path_.size() && path_[index_] == position_) ++index_;
    // A path holding only the agent's own position counts as reached at once; an empty one does
    // not.
    reachedEnd_ = !path_.empty() && index_ >= path_.size();
}

}  // namespace qm
