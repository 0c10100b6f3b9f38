#include "services/AmmoRefill.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "ui/TextFormat.h"
#include "services/AdController.h"
#include "services/AnalyticsManager.h"
#include "towers/Tower.h"
#include "ui/SoundManager.h"

#include "engine/Animator.h"
#include "engine/Label.h"
#include "ui/Localization.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace qm {
namespace {

float Gems() {
    const DataManager* dm = DataManager::instance;
    return dm ? dm->data.gems : 0.0f;
}

// The ad side's own source: an offer opening must not shift the zombies' draws.
Random& OfferRandom() { return AdController::instance ? AdController::instance->random : GlobalRandom(); }

}  // namespace

bool AmmoRefill::IsShown() const { return gameObject().activeInHierarchy() && !closing_; }

void AmmoRefill::Open() {
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->gm.settings || !dm->gm.settings->ingame_refill_show || Gems() < kPrice) return;
    if (IsShown()) return;
    // A panel still playing its closing animation starts again from its opening.
    if (closing_) gameObject().SetActive(false);
    closing_ = false;
    gameObject().SetActive(true);
    percentRefill = static_cast<int>(std::nearbyint(OfferRandom().Range(kPercentMin, kPercentMax)));
    if (Label* label = textPercentRefill.Get()) label->SetText(TrFormat("{0}%", {std::to_string(percentRefill)}));
}

void AmmoRefill::Close() {
    if (!IsShown()) return;
    closing_ = true;
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);
}

void AmmoRefill::Refill() {
    if (!IsShown() || Gems() < kPrice) return;
    Game* game = Game::instance;
    if (!game) return;
    if (SceneObject* container = game->buildingContainer.Get()) {
        for (SceneObject* building : container->Children())
            if (Tower* tower = building->GetComponent<Tower>())
                tower->AddBullets(tower->maxBullets * static_cast<float>(percentRefill) / 100);
    }
    game->SpendGems(kPrice);
    if (SoundManager* sound = SoundManager::Instance) sound->PlayRefillSound();
    if (AnalyticsManager* analytics = AnalyticsManager::instance) analytics->LogEvent("ammo_refill");
    Close();
}

void AmmoRefill::CloseIfNoGems() {
    if (IsShown() && Gems() < kPrice) Close();
}

}  // namespace qm
