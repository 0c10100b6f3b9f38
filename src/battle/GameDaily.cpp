// The game controller's side of the daily reward calendar: the button, its badge, and the calendar
// opening by itself once per game scene when a claim is due.

#include "battle/Game.h"
#include "battle/BattlePanels.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "enemies/EnemySpawner.h"
#include "battle/TutorialLead.h"

#include "engine/SceneObject.h"

namespace qm {

namespace {
bool PastFourthWave(const World& world) { return world.Single<EnemySpawner>() && world.Single<EnemySpawner>()->wave > 4; }
}  // namespace

void Game::ShowDaily() {
    const bool shown = PastFourthWave(world());
    if (SceneObject* button = buttonDaily.Get()) button->SetActive(shown);
    DataManager* dm = world().Single<DataManager>();
    BattlePanels* panels = world().Single<BattlePanels>();
    if (!shown || !dm || !panels || !panels->DailyMayOpenBySelf(*this) || !dm->CanClaimDaily()) return;
    // Set at once: a save within the wait must not open it a second time.
    panels->MarkDailyOpenedBySelf(*this);
    StartRoutine(ShowDailyRoutine());
}

Routine Game::ShowDailyRoutine() {
    co_await WaitSeconds(kDailyDelay);
    // It opens by itself: it takes its turn after other popups, a running wave and a lesson.
    if (BattlePanels* panels = world().Single<BattlePanels>()) panels->RequestDailyOpen(*this);
}

void Game::CheckDailyReward() {
    SceneObject* badge = dailyNotification.Get();
    if (!badge) return;
    const BattlePanels* panels = world().Single<BattlePanels>();
    if (panels && panels->DailyShown(*this)) {
        badge->SetActive(false);
        return;
    }
    const DataManager* dm = world().Single<DataManager>();
    badge->SetActive(dm && dm->CanClaimDaily());
}

}  // namespace qm
