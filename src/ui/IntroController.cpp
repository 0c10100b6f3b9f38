/*
 * Plays the intro as a timed routine. Start launches it, and after the wait it activates introEnd;
 * that route and the skip button both end in LoadMap, which opens the game scene.
 */
#include "ui/IntroController.h"
#include "engine/World.h"

#include "state/DataManager.h"

namespace qm {

void IntroController::Start() {
    if (DataManager* dm = world().Single<DataManager>()) {
        if (dm->links.playQuietMusic) dm->links.playQuietMusic();
        if (dm->links.setCurrentScreen) dm->links.setCurrentScreen();
    }
    StartRoutine(PlayIntro());
}

Routine IntroController::PlayIntro() {
    co_await WaitSeconds(introLength);
    if (introEnd) introEnd->SetActive(true);
}

void IntroController::SkipMap() {
    if (DataManager* dm = world().Single<DataManager>(); dm && dm->links.logEventParameter)
        dm->links.logEventParameter("intro", "skip", 0);
    LoadMap();
}

void IntroController::LoadMap() {
    // Skipping does not stop PlayIntro, so the end marker may still call in afterwards; the flag
    // keeps the scene from being opened twice.
    if (leaving_) return;
    leaving_ = true;
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    dm->data.introSkipped = true;
    dm->OpenGameScene();
}

}  // namespace qm
