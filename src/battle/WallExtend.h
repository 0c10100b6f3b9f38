#pragma once
// The base expansions on the field: for expansion number i + 1 (list index i) its buy button, its
// wall piece and the segment that closes the base while it is not built; and the barricade buttons
// and barricades, which this build keeps hidden. The five lists run in parallel.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

#include <vector>

namespace qm {

class WallExtend : public ComponentOf<WallExtend> {
public:
    static constexpr float kColliderDelay = 1.5f;  ///< scaled seconds before the paths follow

    std::vector<ObjectRef> buttonsExtendBase;
    std::vector<ObjectRef> wallExtends;
    std::vector<ObjectRef> barricadeBetween;
    std::vector<ObjectRef> buttonBarricade;
    std::vector<ObjectRef> barricades;

    template <typename V>
    static void Fields(V& v) {
        v.Link("buttonsExtendBase", &WallExtend::buttonsExtendBase);
        v.Link("wallExtends", &WallExtend::wallExtends);
        v.Link("barricadeBetween", &WallExtend::barricadeBetween);
        v.Link("buttonBarricade", &WallExtend::buttonBarricade);
        v.Link("barricades", &WallExtend::barricades);
    }

    /// Shows the pieces of the bought expansions and the buy buttons of the others (while no wave
    /// runs and past the configured wave); the wall colliders and paths follow 1.5 s later.
    void Setup();
    /// For the buy buttons: open the expansion or barricade purchase popup for that number.
    void OpenBuyMenu(int wallExt);
    void OpenBarricadeBuyMenu(int barricadeExt);

private:
    Routine FindWallColliders();
};

}  // namespace qm
