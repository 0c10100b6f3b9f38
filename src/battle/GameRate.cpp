// The game controller's rating prompt: after the tenth cleared wave, once per saved state.

#include "battle/Game.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "enemies/EnemySpawner.h"
#include "services/RatePopup.h"

#include "engine/PopupStack.h"
#include "engine/SceneObject.h"

namespace qm {

void Game::ShowRate() {
    DataManager* dm = world().Single<DataManager>();
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    RatePopup* popup = ratePopup ? ratePopup->GetComponent<RatePopup>() : nullptr;
    if (!dm || dm->data.rateClicked || !spawner || spawner->wave <= 9 || !popup || popup->asked) return;
    // The saved flag waits for the prompt to show: a player who quits before it is asked next time.
    popup->asked = true;
    StartRoutine(ShowRateRoutine());
}

Routine Game::ShowRateRoutine() {
    co_await WaitSeconds(kRateDelay);
    // It opens by itself: after other popups and never over a running wave (a save at the wave's
    // start leads here).
    if (RatePopup* popup = ratePopup ? ratePopup->GetComponent<RatePopup>() : nullptr)
        PopupStack::RequestOpen(popup->gameObject(), [handle = Handle<RatePopup>(popup)] {
            if (RatePopup* p = handle.Get()) p->Show();
        });
}

}  // namespace qm
