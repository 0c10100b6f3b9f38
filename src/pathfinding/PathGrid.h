#pragma once
// The path-finding grid of a scene: owns the PathService that every PathAgent of the scene asks for
// paths, and scans it from the colliders on the obstacle layers. One per scene, reached through
// its world's registry; a later one removes itself.
//
// Requests are answered once per simulation step, before any agent walks in that step: the first
// agent to update (or the grid's own Update, whichever comes first) serves the queue.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "pathfinding/GridSettings.h"
#include "pathfinding/PathService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class PathGrid : public ComponentOf<PathGrid> {
public:

    PathGrid() = default;
    /// A copy takes the settings; its service starts unscanned and without agents.
    PathGrid(const PathGrid& other) : ComponentOf(other) { CopyFields(*this, other); }
    ~PathGrid() override;

    GridSettings settings;
    /// Names of the layers whose colliders block the grid (wall pieces, buildings).
    std::vector<std::string> obstacleLayers;
    /// Scan once when the scene starts.
    bool scanOnStart = true;
    /// Search steps per simulation step (see PathService::searchBudget).
    size_t searchBudget = 3000;

    template <typename V>
    static void Fields(V& v) {
        v.Group("", &PathGrid::settings);
        v.Value("obstacleLayers", &PathGrid::obstacleLayers);
        v.Value("scanOnStart", &PathGrid::scanOnStart);
        v.Value("searchBudget", &PathGrid::searchBudget);
    }

    PathService& service() { return service_; }
    const PathService& service() const { return service_; }
    /// Rebuilds the whole grid from the colliders active now; every agent re-plans.
    void Scan();
    bool isScanned() const { return service_.isScanned(); }
    /// Serves queued requests unless this step has already been served.
    void ServeOnce();
    LayerMask ObstacleMask() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    PathService service_;
    uint64_t servedFrame_ = UINT64_MAX;
};

}  // namespace qm
