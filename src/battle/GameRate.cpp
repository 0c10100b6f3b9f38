// The game controller's rating prompt: after the tenth cleared wave, once per saved state.

#include "battle/Game.h"
#include "battle/BattlePanels.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "enemies/EnemySpawner.h"

namespace qm {

void Game::ShowRate() {
    DataManager* dm = world().Single<DataManager>();
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    BattlePanels* panels = world().Single<BattlePanels>();
    if (!dm || dm->data.rateClicked || !spawner || spawner->wave <= 9 || !panels || !panels->RateMayAsk(*this)) return;
    // The saved flag waits for the prompt to show: a player who quits before it is asked next time.
    panels->MarkRateAsked(*this);
    StartRoutine(ShowRateRoutine());
}

Routine Game::ShowRateRoutine() {
    co_await WaitSeconds(kRateDelay);
    // It opens by itself: after other popups and never over a running wave (a save at the wave's
    // start leads here).
    if (BattlePanels* panels = world().Single<BattlePanels>()) panels->RequestRateOpen(*this);
}

}  // namespace qm
