#pragma once
// The real game with the ad controller on a hand-answered video network.

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "services/AdContainer.h"
#include "services/AdController.h"
#include "services/DailyRewardPopup.h"
#include "services/FakeVideoService.h"

#include <cmath>

namespace qm::test {

class AdsBattle {
public:
    /// The player is past the tutorial unless `newPlayer` is set.
    explicit AdsBattle(const std::optional<SaveData>& save = SaveWithRecord(7, std::nullopt),
                       bool newPlayer = false)
        : h(save, true, &fake, newPlayer) {}

    FakeVideoService fake;
    BattleHarness h;

    AdController& ads() { return *h.world().Single<AdController>(); }
    AdContainer& container() { return *h.game().adContainer; }

    /// Frames with the network's answers delivered at the start of each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            fake.Deliver();
            h.Frames(1);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    /// Closes the daily calendar if it opened by itself, and gives a waiting popup its turn.
    void CloseCalendar() {
        if (DailyRewardPopup* daily = h.game().dailyRewardPopup.Get(); daily && daily->IsShown()) {
            daily->gameObject().SetActive(false);
            Frames(2);
        }
    }
    /// Runs until the controller asks for a video; its id.
    RewardedVideoService::VideoId NextLoad(int maxFrames = 1200) {
        const auto before = fake.lastLoad;
        if (!RunUntil([&] { return fake.lastLoad != before; }, maxFrames)) return 0;
        return fake.lastLoad;
    }
    /// A loaded video and the offer it opened.
    RewardedVideoService::VideoId LoadVideo() {
        const auto id = NextLoad();
        fake.AnswerLoaded(id);
        Frames(2);
        // The calendar due at the set-up comes first; the offer opens once it is closed.
        CloseCalendar();
        return id;
    }
};

}  // namespace qm::test
