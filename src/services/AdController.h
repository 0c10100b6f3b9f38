#pragma once
// Keeps the ad plan (an ordered list of ad sources), walks it to get one rewarded video loaded, tells
// the offer side when a video is ready, shows it on request and reports the outcome. One instance
// lives across scene changes (world().Single<AdController>()); a later one removes itself.
//
// Timers here are set by the network and the player's patience, so they run on real time: at 32x a
// 10 s load window would otherwise be a third of a second. Answers of the video SDK arrive through
// the mailbox; those of a load the controller has moved past are dropped, and a video pays at most
// one claim.

#include "services/AdNetwork.h"
#include "engine/World.h"

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/RewardedVideoService.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class Resources;

class AdController final : public ComponentOf<AdController> {
public:
    static constexpr const char* kPlanResource = "ads-android";
    static constexpr const char* kLoadableNetwork = "admob";
    /// After the first plan, before the first load.
    static constexpr float kFirstLoadDelay = 5;
    /// Past the last entry the plan is read again after this long.
    static constexpr float kPlanExhaustedDelay = 10;
    static constexpr float kTeaserDelayMin = 4;
    static constexpr float kTeaserDelayMax = 7;

    /// `service` and `resources` may be null (no video network: nothing ever loads); they must outlive
    /// the controller. `seed` seeds the controller's own random source.
    AdController(RewardedVideoService* service, const Resources* resources, uint64_t seed);

    bool isAvailable = false;
    bool isInited = false;
    bool isWatching = false;
    int adCheckLoadedTimer = 10;
    int adPlanCheckTimer = 60;
    std::vector<AdNetwork> adNetwork;
    int curAd = -1;
    /// The video being loaded or shown; 0: none.
    RewardedVideoService::VideoId rewardedAd = 0;
    /// The draws of the ad side (teaser delays, offers), kept apart from the game's source so that the
    /// ads never shift the zombies.
    Random random;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetAdPlan();
    Routine WaitForAdPlan();
    Routine ParseAdPlan(nlohmann::json ads);
    void CheckAdPlan();
    void FindNextAd();
    void StartTimerForNewPlan(float timer);
    void LoadAd();
    void CheckIfAdIsLoaded();
    void ReportAdAction(const std::string& action);
    void ShowTeaser();
    void StartTimerForNewAd();
    void ShowAd();
    bool IsAvailable() const { return isAvailable; }

    /// Reads the plan document: entries of an array, or the members of an object by position.
    static std::vector<AdNetwork> ReadPlan(const nlohmann::json& ads);

    RewardedVideoService* service() const { return service_; }
    /// A call scheduled by name is waiting (on real time).
    bool IsPending(const std::string& name) const { return calls_.count(name) > 0; }

private:
    /// Runs `call` after `seconds` of real time unless one of that name is waiting; `replace` cancels
    /// a waiting one first.
    void CallLater(const std::string& name, float seconds, void (AdController::*call)(), bool replace);
    void CancelCall(const std::string& name);
    Routine RealTimeCall(std::string name, float seconds, void (AdController::*call)());
    /// The answers of load `load`; those of an older load are stale and dropped.
    void OnVideoEvent(uint64_t load, const char* action);
    void ReleaseVideo();
    /// Releases the video and closes the offer made for it.
    void DropVideo();

    RewardedVideoService* service_;
    const Resources* resources_;
    std::map<std::string, RoutineId> calls_;
    RoutineId planRoutine_{};
    uint64_t load_ = 0;
    /// A show has started and its "watched" has not been paid yet.
    bool claimOpen_ = false;
};

}  // namespace qm
