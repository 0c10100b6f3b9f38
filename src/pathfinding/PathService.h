#pragma once
// Owns the grid of one scene and answers the path requests of its agents. Requests queue in arrival
// order, one per agent, and are answered in Update, once per simulation step, until a work budget
// is spent; the budget counts search steps, not clock time, so that a replay takes the same paths.
// Each answer starts from where the agent stands and goes to where it wants to go at that moment.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pathfinding/GridGraph.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/PathResult.h"

namespace qm {

class PathAgentCore;

class PathService {
public:
    explicit PathService(const GridSettings& settings = {});
    ~PathService();
    PathService(const PathService&) = delete;
    PathService& operator=(const PathService&) = delete;

    const GridGraph& graph() const { return graph_; }
    /// New extent or resolution; no request is answered until the next scan.
    void Configure(const GridSettings& settings);
    /// Rebuilds the whole grid from the source; every agent with a destination re-plans on it.
    void Scan(const ObstacleSource& source);
    /// True once the grid has been scanned; before that requests wait.
    bool isScanned() const { return scanned_; }

    /// Answers one query at once, outside the queue.
    bool FindPath(PathVec start, PathVec destination, PathResult& out);
    /// Work of the last query, in the budget's units.
    size_t lastWork() const { return finder_.lastWork(); }

    /// Answers queued requests, oldest first, until searchBudget is spent; at least one per call so
    /// that the queue always drains.
    void Update();
    /// Search steps (expanded jump points and diagonal steps) per Update.
    size_t searchBudget = 3000;

    size_t pendingCount() const { return queue_.size() - head_; }
    size_t agentCount() const { return agents_.size(); }
    size_t lastUpdateServed() const { return lastServed_; }

private:
    friend class PathAgentCore;

    void Attach(PathAgentCore* agent);
    void Detach(PathAgentCore* agent);
    void Enqueue(PathAgentCore* agent);
    void Cancel(PathAgentCore* agent);
    void Serve(PathAgentCore* agent);

    GridGraph graph_;
    PathFinder finder_;
    bool scanned_ = false;
    std::vector<PathAgentCore*> agents_;
    std::vector<PathAgentCore*> queue_;  ///< FIFO from head_; no slot is reused until it drains
    size_t head_ = 0;
    PathResult scratch_;
    size_t lastServed_ = 0;
};

}  // namespace qm
