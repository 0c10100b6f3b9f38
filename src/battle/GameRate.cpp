// The game controller's rating prompt: after the tenth cleared wave, once per saved state.

#include "battle/Game.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "enemies/EnemySpawner.h"
#include "services/RatePopup.h"

#include "engine/SceneObject.h"

namespace qm {

void Game::ShowRate() {
    DataManager* dm = world().Single<DataManager>();
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    if (!dm || dm->data.rateClicked || !spawner || spawner->wave <= 9) return;
    // Set at once: two saves within the wait would otherwise open the prompt twice.
    dm->data.rateClicked = true;
    StartRoutine(ShowRateRoutine());
}

Routine Game::ShowRateRoutine() {
    co_await WaitSeconds(kRateDelay);
    // Never over a running wave: the player is busy, and a save at the wave's start leads here.
    while (world().Single<EnemySpawner>() && world().Single<EnemySpawner>()->waveActive) co_await WaitSeconds(kRateDelay);
    if (RatePopup* popup = ratePopup ? ratePopup->GetComponent<RatePopup>() : nullptr) popup->Show();
}

}  // namespace qm
