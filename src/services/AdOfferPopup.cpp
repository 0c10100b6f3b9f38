/*
 * Runs one showing of an offer. Show resets the state and starts the countdown; PlayAd and the
 * countdown both finish in Close, which spends the showing's one action in acted_ and calls
 * StartTimerForNewAd on the controller.
 */
#include "services/AdOfferPopup.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "services/AdController.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"

namespace qm {

float AdOfferPopup::FullTime() const {
    const DataManager* dm = world().Single<DataManager>();
    return dm && dm->gm.settings ? dm->gm.settings->reward_timer : 0.0f;
}

void AdOfferPopup::Show(bool show, const std::string& kind, float amount) {
    gameObject().SetActive(show);
    if (!show) return;
    rewardType = kind;
    reward = amount;
    acted_ = false;
    FillTexts();
    timer = FullTime();
    if (Image* fill = progressTimer.Get()) fill->SetFillAmount(1);
    OnShown();
    // A countdown left from an earlier showing would take its steps off the same timer, so it is
    // stopped first.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

Routine AdOfferPopup::Countdown() {
    const float full = FullTime();
    while (timer > 0 && gameObject().activeInHierarchy()) {
        co_await WaitRealSeconds(timerCheck);
        timer -= timerCheck;
        if (Image* fill = progressTimer.Get()) fill->SetFillAmount(full > 0 ? timer / full : 0.0f);
    }
    // Does nothing if the popup was already hidden or acted on during the last wait.
    Close();
}

void AdOfferPopup::PlayAd() {
    if (!IsTakingAction()) return;
    OnAccepted();
    if (AdController* ads = world().Single<AdController>()) ads->ShowAd();
    Close();
}

void AdOfferPopup::Close() {
    if (!IsTakingAction()) return;
    acted_ = true;
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);
    if (AdController* ads = world().Single<AdController>()) ads->StartTimerForNewAd();
}

bool AdOfferPopup::IsOpen() const { return gameObject().activeInHierarchy(); }

}  // namespace qm
