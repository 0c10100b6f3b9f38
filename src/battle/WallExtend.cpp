/*
 * Shows the wall according to the extensions the player has bought and opens the menus for buying
 * more. Setup switches the parallel object lists by index, then starts a routine that has the Game
 * collect the wall pieces now active.
 */
#include "battle/WallExtend.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/ExpandPopup.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"

#include <algorithm>

namespace qm {

namespace {

void Show(const std::vector<ObjectRef>& list, size_t index, bool shown) {
    // The lists are parallel by content; a shorter one simply has nothing to switch here.
    if (index >= list.size()) return;
    if (SceneObject* o = list[index].Get()) o->SetActive(shown);
}

}  // namespace

void WallExtend::Setup() {
    const DataManager* dm = world().Single<DataManager>();
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    const std::vector<int> none;
    const std::vector<int>& bought = dm && dm->data.wallExtends ? *dm->data.wallExtends : none;
    // Offers appear only between waves and past the minimum: with a minimum of 3, wave 3 offers
    // nothing and wave 4 does.
    const bool offered = dm && spawner && spawner->wave > dm->gm.baseExpansionMinWave && !spawner->waveActive;
    for (size_t i = 0; i < buttonsExtendBase.size(); ++i) {
        // Saved extension numbers start at 1, so index 0 is built when the list holds 1.
        const bool built = std::find(bought.begin(), bought.end(), static_cast<int>(i) + 1) != bought.end();
        Show(buttonsExtendBase, i, !built && offered);
        Show(wallExtends, i, built);
        Show(barricadeBetween, i, !built);
    }
    for (size_t i = 0; i < buttonBarricade.size(); ++i) Show(buttonBarricade, i, false);
    for (size_t i = 0; i < barricades.size(); ++i) Show(barricades, i, false);
    // Has to follow the switching above, since the Game keeps only colliders active in the
    // hierarchy and then rescans the paths.
    StartRoutine(FindWallColliders());
}

void WallExtend::OpenBuyMenu(int wallExt) {
    if (Game* game = world().Single<Game>(); game && game->expandTowers) game->expandTowers->Setup(wallExt);
}

void WallExtend::OpenBarricadeBuyMenu(int barricadeExt) {
    if (Game* game = world().Single<Game>(); game && game->expandBarricades)
        game->expandBarricades->Setup(barricadeExt);
}

Routine WallExtend::FindWallColliders() {
    co_await WaitSeconds(kColliderDelay);
    if (Game* game = world().Single<Game>()) game->FindActiveWallColliders();
}

}  // namespace qm
