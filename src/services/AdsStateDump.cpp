/*
 * Writes the ad side's current state as one JSON object under "ads", reading the controller,
 * overlay, offer and refill without changing them. Offer and Refill take pointers that are null
 * when there is no Game, and fill in defaults, so their keys are present whether or not something
 * is shown.
 */
#include "services/AdsStateDump.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "services/AdContainer.h"
#include "services/AdController.h"
#include "services/AdOfferPopup.h"
#include "services/AdPointer.h"
#include "services/AdRewardPopup.h"
#include "services/AmmoRefill.h"
#include "services/VideoOverlay.h"

#include "engine/SceneObject.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// An object reference that resolves to nothing gives JSON null, not an empty string.
Json PathOf(const ObjectRef& object) {
    const SceneObject* o = object.Get();
    return o ? Json(o->UniquePath()) : Json();
}

Json Offer(const AdContainer* container) {
    Json out;
    // A popup playing its closing animation no longer counts as shown.
    const AdOfferPopup* popup = container ? container->OpenPopup() : nullptr;
    if (popup && !popup->IsTakingAction()) popup = nullptr;
    out["shown"] = popup != nullptr;
    out["type"] = popup ? popup->rewardType : std::string();
    // Comes from the container, so it can be non-zero while no popup is shown.
    out["amount"] = container ? container->amount : 0.0f;
    // The cast gives null for a null popup and for one without a pointer; both report a multiplier
    // of 1.
    const auto* pointerPopup = dynamic_cast<const AdRewardPopup*>(popup);
    const AdPointer* pointer = pointerPopup ? pointerPopup->pointer.Get() : nullptr;
    out["multiplier"] = pointer ? pointer->GetMultiplier() : 1.0f;
    out["secondsLeft"] = popup ? popup->timer : 0.0f;
    out["watchPath"] = popup ? PathOf(popup->watchButton) : Json();
    out["closePath"] = popup ? PathOf(popup->closeButton) : Json();
    return out;
}

Json Refill(const AmmoRefill* refill) {
    Json out;
    out["shown"] = refill && refill->IsShown();
    // Closing does not reset percentRefill, so the last draw is still reported with shown false.
    out["percent"] = refill ? refill->percentRefill : 0;
    out["buyPath"] = refill ? PathOf(refill->buyButton) : Json();
    return out;
}

}  // namespace

void AdsStateDump::Write(const World& world, Json& state) {
    const AdController* ads = world.Single<AdController>();
    // Without a controller the state gets no "ads" member at all.
    if (!ads) return;
    Json out;
    out["inited"] = ads->isInited;
    out["available"] = ads->isAvailable;
    out["watching"] = ads->isWatching;
    out["curAd"] = ads->curAd;
    const Game* game = world.Single<Game>();
    const VideoOverlay* overlay = world.Single<VideoOverlay>();
    Json o;
    o["shown"] = overlay && overlay->IsPlaying();
    o["secondsLeft"] = overlay ? overlay->SecondsLeft() : 0.0f;
    o["closePath"] = overlay ? PathOf(overlay->closeButton) : Json();
    out["overlay"] = o;
    out["offer"] = Offer(game ? game->adContainer.Get() : nullptr);
    out["refill"] = Refill(game ? game->ammoRefill.Get() : nullptr);
    state["ads"] = out;
}

}  // namespace qm
