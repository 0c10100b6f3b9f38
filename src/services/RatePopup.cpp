/*
 * Shows the rating panel, opens the store page on request, and closes the panel again through one
 * shared path.
 */
#include "services/RatePopup.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "ui/SoundManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace qm {

std::string RatePopup::StoreUrl(const std::string& marketId) {
    return marketId.empty() ? std::string() : kStorePrefix + marketId;
}

void RatePopup::Show() {
    // Set on showing rather than in Rate, so a player who closes the prompt without rating also
    // counts as asked.
    if (DataManager* dm = world().Single<DataManager>()) dm->data.rateClicked = true;
    gameObject().SetActive(true);
    if (SoundManager* sound = world().Single<SoundManager>()) sound->PlayPopupOpenSound();
}

void RatePopup::ClosePopup() {
    if (SoundManager* sound = world().Single<SoundManager>()) sound->PlayPopupCloseSound();
    Close();
}

void RatePopup::Rate() {
    if (DataManager* dm = world().Single<DataManager>()) {
        const std::string url = StoreUrl(dm->config.android_market_id);
        if (url.empty())
            LogWarning("RatePopup.Rate: the app has no store identifier; no store page is opened");
        else
            dm->services().urls.Open(url);
    }
    Close();
}

// With an animator the object stays active so the closing animation can play; without one, nothing
// else would hide the panel.
void RatePopup::Close() {
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);
}

}  // namespace qm
