/*
 * Closes a popup either at once or through a routine that hides it after the closing animation's
 * wait. The closing flag blocks repeated calls until the popup is enabled again.
 */
#include "battle/ClosePopup.h"

#include "battle/Game.h"
#include "battle/SoundCues.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"

namespace qm {

void ClosePopup::Start() {
    if (!anim) anim.Reset(gameObject().GetComponent<Animator>());
}

void ClosePopup::Close() {
    if (closing_) return;
    // Closed before its first frame: the animator is not looked up yet.
    if (!anim) anim.Reset(gameObject().GetComponent<Animator>());
    Animator* a = anim.Get();
    // This path leaves closing_ unset, as nothing remains under way.
    if (!a) {
        gameObject().SetActive(false);
        return;
    }
    closing_ = true;
    a->SetTrigger("Close");
    if (SoundCues* sound = world().Single<SoundCues>()) {
        if (isSideMenu)
            sound->PlaySideMenuCloseSound();
        else
            sound->PlayPopupCloseSound();
    }
    StartRoutine(CloseWindow());
}

Routine ClosePopup::CloseWindow() {
    // Comes before the wait, so the tutorial check is not held back by timeToWait.
    if (gameObject().name == "UpgradeMenu")
        if (Game* game = world().Single<Game>()) game->CheckForNextTutorialStep(false, 2);
    co_await WaitSeconds(timeToWait);
    gameObject().SetActive(false);
}

}  // namespace qm
