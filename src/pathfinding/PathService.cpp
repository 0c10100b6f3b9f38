/*
 * Tracks agents by raw pointer and serves their requests from a vector read through a moving head
 * index. Scan rebuilds the grid and has the attached agents search again; Update then takes agents
 * from the head and hands over each path through one reused scratch result. An agent stores its
 * own slot and queued flag, which must stay in step with the two lists here.
 */
#include "pathfinding/PathService.h"

#include <algorithm>

#include "pathfinding/PathAgentCore.h"

namespace qm {

PathService::PathService(const GridSettings& settings) : graph_(settings), finder_(graph_) {}

// Agents that outlive the service lose their link to it here.
PathService::~PathService() {
    for (PathAgentCore* agent : agents_) {
        agent->service_ = nullptr;
        agent->queued_ = false;
    }
}

void PathService::Configure(const GridSettings& settings) {
    graph_.Configure(settings);
    scanned_ = false;
}

void PathService::Scan(const ObstacleSource& source) {
    graph_.Scan(source);
    scanned_ = true;
    // Paths planned on the old grid may cross what was just put up; re-plan them all.
    for (PathAgentCore* agent : agents_) agent->SearchPath();
}

bool PathService::FindPath(PathVec start, PathVec destination, PathResult& out) {
    return finder_.FindPath(start, destination, out);
}

void PathService::Update() {
    lastServed_ = 0;
    if (!scanned_) return;
    size_t work = 0;
    // With a budget of 3000, requests costing 1800 and 1500 are both served, since 1800 is still
    // below it; a third waits.
    while (head_ < queue_.size() && (lastServed_ == 0 || work < searchBudget)) {
        PathAgentCore* agent = queue_[head_++];
        Serve(agent);
        work += finder_.lastWork();
        ++lastServed_;
    }
    if (head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
    }
}

void PathService::Serve(PathAgentCore* agent) {
    finder_.FindPath(agent->position_, agent->destination_, scratch_);
    agent->ReceivePath(scratch_);
}

void PathService::Attach(PathAgentCore* agent) {
    agent->serviceSlot_ = agents_.size();
    agents_.push_back(agent);
}

void PathService::Detach(PathAgentCore* agent) {
    Cancel(agent);
    const size_t slot = agent->serviceSlot_;
    if (slot < agents_.size() && agents_[slot] == agent) {
        // The last agent fills the gap, so its stored slot has to change with it.
        agents_[slot] = agents_.back();
        agents_[slot]->serviceSlot_ = slot;
        agents_.pop_back();
    }
}

void PathService::Enqueue(PathAgentCore* agent) {
    agent->queued_ = true;
    queue_.push_back(agent);
}

void PathService::Cancel(PathAgentCore* agent) {
    if (!agent->queued_) return;
    agent->queued_ = false;
    // Slots before head_ were already served and may still name this agent, so the search starts
    // at head_.
    const auto it = std::find(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), agent);
    if (it != queue_.end()) queue_.erase(it);
}

}  // namespace qm
