#include "services/AmmoRefill.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/TextFormat.h"
#include "services/AdController.h"
#include "services/AnalyticsManager.h"
#include "towers/Tower.h"
#include "battle/SoundCues.h"

#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "data/Localization.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace qm {
namespace {

float Gems(const World& world) {
    const DataManager* dm = world.Single<DataManager>();
    return dm ? dm->data.gems : 0.0f;
}

// The ad side's own source: an offer opening must not shift the zombies' draws.
Random& OfferRandom(const World& world) { return world.Single<AdController>() ? world.Single<AdController>()->random : GlobalRandom(); }

}  // namespace

bool AmmoRefill::IsShown() const { return gameObject().activeInHierarchy() && !closing_; }

bool AmmoRefill::MayOpen() const {
    const DataManager* dm = world().Single<DataManager>();
    return dm && dm->gm.settings && dm->gm.settings->ingame_refill_show && Gems(world()) >= kPrice;
}

void AmmoRefill::Open() {
    if (!MayOpen() || IsShown()) return;
    // Over a menu the player opened during the wave, the offer waits for it to close.
    const PopupStack* stack = PopupStack::Find(world());
    if (stack && stack->IsQueued(gameObject())) return;
    if (stack && stack->ModalShown()) {
        PopupStack::RequestOpen(gameObject(), [self = Handle<AmmoRefill>(this)] {
            if (self && self->MayOpen() && !self->IsShown()) self->Show();
        }, PopupStack::Wait::NoModal);
        return;
    }
    Show();
}

void AmmoRefill::Show() {
    // A panel still playing its closing animation starts again from its opening.
    if (closing_) gameObject().SetActive(false);
    closing_ = false;
    gameObject().SetActive(true);
    if (Popup* card = gameObject().GetComponent<Popup>()) card->SetEnabled(true);
    percentRefill = static_cast<int>(std::nearbyint(OfferRandom(world()).Range(kPercentMin, kPercentMax)));
    if (Label* label = textPercentRefill.Get()) label->SetText(TrFormat("{0}%", {std::to_string(percentRefill)}));
}

void AmmoRefill::Close() {
    if (PopupStack* stack = PopupStack::Find(world())) stack->Cancel(gameObject());
    if (!IsShown()) return;
    closing_ = true;
    // Leaves the stack at once: a card playing its way out holds back no popup that waits its turn.
    if (Popup* card = gameObject().GetComponent<Popup>()) card->SetEnabled(false);
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);
}

void AmmoRefill::Refill() {
    if (!IsShown() || Gems(world()) < kPrice) return;
    Game* game = world().Single<Game>();
    if (!game) return;
    if (SceneObject* container = game->buildingContainer.Get()) {
        for (SceneObject* building : container->Children())
            if (Tower* tower = building->GetComponent<Tower>())
                tower->AddBullets(tower->maxBullets * static_cast<float>(percentRefill) / 100);
    }
    game->SpendGems(kPrice);
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayRefillSound();
    if (AnalyticsManager* analytics = world().Single<AnalyticsManager>()) analytics->LogEvent("ammo_refill");
    Close();
}

void AmmoRefill::CloseIfNoGems() {
    if (IsShown() && Gems(world()) < kPrice) Close();
}

}  // namespace qm
