/*
 * Turns an available rewarded video into an offer to the player and, once the video has been
 * watched, into a payout. ShowAd checks that no offer is open, queued or being watched;
 * GetRandomAd then draws a kind and an amount, stores them in rewardType and amount, and asks the
 * popup stack to open the matching popup. ClaimReward later pays from those same two fields, so
 * they must not change between offer and claim. Close hides the popups and has the ad controller
 * time the next offer.
 */
#include "services/AdContainer.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "progression/UpgradePopup.h"
#include "services/AdController.h"
#include "services/AdPointer.h"
#include "services/AdRewardPopup.h"
#include "services/AdRewardPopupFixed.h"
#include "services/AnalyticsManager.h"
#include "towers/Tower.h"

#include "engine/PopupStack.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Shown by the popup of a "fix" offer in place of `amount`, which still holds the value of an
// earlier draw. No payout is computed from it.
constexpr float kFixPopupReward = 100;

// Halves to even, as the offers' amounts are rounded.
float RoundHalfEven(float value) { return std::nearbyint(value); }

}  // namespace

// Every kind is repeated equally often, so all kinds present are equally likely. At wave 3 with
// gems and coins enabled and nothing to fix, the list holds "fixedGems" and "fixedCoins" five
// times each, a chance of one half apiece. From wave 5 on, "gems" and "coins" join and each of the
// four has a quarter.
std::vector<std::string> AdContainer::Candidates(const DrawInput& input) {
    // Coin amounts come from the wave gold values: without them a coin offer would read past the list.
    const bool coins = input.goldShow && !input.gold.empty();
    std::vector<std::string> kinds;
    if (input.wave > 4) {
        if (input.gemsShow) kinds.emplace_back("gems");
        if (coins) kinds.emplace_back("coins");
    }
    if (input.refillShow && input.needsFix) kinds.emplace_back("fix");
    if (input.gemsShow) kinds.emplace_back("fixedGems");
    if (coins) kinds.emplace_back("fixedCoins");
    std::vector<std::string> candidates;
    for (const std::string& kind : kinds)
        for (int i = 0; i < kCandidateWeight; ++i) candidates.push_back(kind);
    return candidates;
}

// Uses up to two random numbers, first for the kind and then for the amount, so changing their
// order or number changes every later offer of a seeded run.
AdContainer::Offer AdContainer::Draw(const DrawInput& input, float previousAmount, Random& random) {
    const std::vector<std::string> candidates = Candidates(input);
    if (candidates.empty()) return {};
    // The list size is passed as the upper bound, which relies on the integer Range excluding it.
    // The amount starts as the previous one, and "fix" leaves it so.
    Offer offer{candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))], previousAmount};
    // With gold {50, 100, 150, 200} and wave 3, `lo` is 150 / 10 = 15 and `hi` is 200 / 10 * 2 =
    // 40. A draw of 15 gives 37.5, rounded to 38, for "coins" and 150 for "fixedCoins".
    auto coins = [&](float factor) {
        const std::vector<float>& g = input.gold;
        // Waves past the end of the list use its last value and a negative wave uses the first.
        // `g.size() - 1` would wrap on an empty list, but Candidates offers no coin kind then.
        const size_t c = std::min(static_cast<size_t>(std::max(input.wave, 0)), g.size() - 1);
        const float lo = c >= 1 ? g[c - 1] / 10 : 0.0f;
        const float hi = g[c] / 10 * 2;
        return RoundHalfEven(random.Range(lo, hi) * factor);
    };
    if (offer.rewardType == "gems")
        offer.amount = 1;
    else if (offer.rewardType == "coins")
        offer.amount = coins(2.5f);
    else if (offer.rewardType == "fixedGems")
        offer.amount = static_cast<float>(random.Range(1, input.wave >= 20 ? 4 : 3));
    else if (offer.rewardType == "fixedCoins")
        offer.amount = coins(10);
    return offer;
}

// Unset handles stay in the list as null, so callers have to test each entry.
std::vector<AdOfferPopup*> AdContainer::Popups() const {
    return {rewardGem.Get(), rewardCoin.Get(), rewardFixedFix.Get(), rewardFixedGems.Get(), rewardFixedCoins.Get()};
}

AdOfferPopup* AdContainer::OpenPopup() const {
    for (AdOfferPopup* p : Popups())
        if (p && p->IsOpen()) return p;
    return nullptr;
}

void AdContainer::ShowAd() {
    const AdController* ads = world().Single<AdController>();
    // While a video plays no new draw: the claim must pay the offer the player accepted.
    if (!ads || !ads->isAvailable || ads->isWatching || OpenPopup() || OfferWaiting()) return;
    GetRandomAd();
}

// Whatever is absent from the world keeps its default. Without settings all three show flags stay
// false, the candidate list is empty and no offer is made.
AdContainer::DrawInput AdContainer::CurrentInput() const {
    DrawInput in;
    if (const EnemySpawner* spawner = world().Single<EnemySpawner>()) in.wave = spawner->wave;
    if (const DataManager* dm = world().Single<DataManager>()) {
        if (const auto& s = dm->gm.settings) {
            in.gemsShow = s->reward_gems_show;
            in.goldShow = s->reward_gold_show;
            in.refillShow = s->reward_refill_show;
        }
        if (dm->gm.wavesData) in.gold = dm->gm.wavesData->gold;
    }
    if (const Game* game = world().Single<Game>())
        in.needsFix = game->curBullets < game->maxBullets / 2 || game->wallHealth < game->maxWallHealth / 2;
    return in;
}

// Draws without checking whether an offer is already up; ShowAd makes those checks first.
void AdContainer::GetRandomAd() {
    AdController* ads = world().Single<AdController>();
    if (!ads) return;
    const Offer offer = Draw(CurrentInput(), amount, ads->random);
    if (offer.rewardType.empty()) return;
    rewardType = offer.rewardType;
    amount = offer.amount;
    const std::pair<AdOfferPopup*, const char*> popups[] = {{rewardGem.Get(), "gems"},
                                                            {rewardCoin.Get(), "coins"},
                                                            {rewardFixedFix.Get(), "fix"},
                                                            {rewardFixedGems.Get(), "fixedGems"},
                                                            {rewardFixedCoins.Get(), "fixedCoins"}};
    AdOfferPopup* drawn = nullptr;
    for (const auto& [popup, kind] : popups)
        if (popup && rewardType == kind) drawn = popup;
    if (!drawn) return;
    // An offer opens by itself: it waits its turn on the popup stack, and opens only while its video
    // is still there to be watched.
    PopupStack::RequestOpen(drawn->gameObject(), [handle = Handle<AdContainer>(this)] {
        // The request may be granted much later, after the scene or the video has gone. The handle
        // detects a destroyed container, and the controller's state is read afresh instead of
        // trusting what held at the draw.
        AdContainer* container = handle.Get();
        const AdController* controller = container ? container->world().Single<AdController>() : nullptr;
        if (!container || !controller || !controller->isAvailable || controller->isWatching) return;
        container->ShowDrawn();
    });
}

// Calls Show on all five popups, with false for those that do not match, so at most one kind is on
// display.
void AdContainer::ShowDrawn() {
    const std::pair<AdOfferPopup*, const char*> popups[] = {{rewardGem.Get(), "gems"},
                                                            {rewardCoin.Get(), "coins"},
                                                            {rewardFixedFix.Get(), "fix"},
                                                            {rewardFixedGems.Get(), "fixedGems"},
                                                            {rewardFixedCoins.Get(), "fixedCoins"}};
    for (const auto& [popup, kind] : popups) {
        if (!popup) continue;
        const bool shown = rewardType == kind;
        popup->Show(shown, kind, rewardType == "fix" ? kFixPopupReward : amount);
    }
}

// A queued popup is not open yet, so OpenPopup misses it. Without this check ShowAd could draw
// again and overwrite the reward of the offer in the queue.
bool AdContainer::OfferWaiting() const {
    const PopupStack* stack = PopupStack::Find(world());
    if (!stack) return false;
    for (const AdOfferPopup* p : Popups())
        if (p && stack->IsQueued(p->gameObject())) return true;
    return false;
}

// Gems and coins are handed to the game's upgrade popup and not added to a balance here. Without a
// game or that popup the reward is logged as an error and dropped.
void AdContainer::Pay(const std::string& currency, float value) const {
    Game* game = world().Single<Game>();
    if (UpgradePopup* popup = game ? game->upgradePopup.Get() : nullptr)
        popup->SetupReward(currency, value);
    else
        LogError("AdContainer.ClaimReward: the scene has no reward popup; the " + currency + " reward is not paid");
}

// Reached from the ad controller's "watched" action, which lets one claim through per show. An
// empty or unknown rewardType pays nothing but still logs the event and closes the popups.
void AdContainer::ClaimReward() {
    Game* game = world().Single<Game>();
    if (rewardType == "fix") {
        if (game) {
            game->wallHealth = game->maxWallHealth;
            game->UpdateWallStats();
            if (SceneObject* container = game->buildingContainer.Get()) {
                // Children without a Tower are passed over; each tower's display is refreshed
                // after its ammunition is filled.
                for (SceneObject* building : container->Children()) {
                    if (Tower* tower = building->GetComponent<Tower>()) {
                        tower->bullets = tower->maxBullets;
                        tower->UpdateBullets();
                    }
                }
            }
        }
    } else if (rewardType == "gems") {
        // The multiplier is read before Close hides the popup. An amount of 1 with a multiplier of
        // 3 pays 3 gems; without a pointer the plain amount is paid. The event below logs the
        // amount before multiplication.
        const AdPointer* p = rewardGem ? rewardGem->pointer.Get() : nullptr;
        Pay("gems", amount * (p ? p->GetMultiplier() : 1.0f));
    } else if (rewardType == "coins") {
        const AdPointer* p = rewardCoin ? rewardCoin->pointer.Get() : nullptr;
        Pay("coins", amount * (p ? p->GetMultiplier() : 1.0f));
    } else if (rewardType == "fixedGems") {
        Pay("gems", amount);
    } else if (rewardType == "fixedCoins") {
        Pay("coins", amount);
    }
    if (AnalyticsManager* analytics = world().Single<AnalyticsManager>())
        analytics->LogEvent("claim_ad_reward_" + rewardType, rewardType, amount);
    Close();
}

// Also called by the ad controller when the video behind an open offer is dropped, so it must work
// without a claim having been made.
void AdContainer::Close() {
    for (AdOfferPopup* p : Popups())
        if (p) p->Close();
    if (AdController* ads = world().Single<AdController>()) ads->StartTimerForNewAd();
}

}  // namespace qm
