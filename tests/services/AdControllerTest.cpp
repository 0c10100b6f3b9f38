/*
 * Drives the rewarded-video flow in the real game against a network whose answers are given by
 * hand. The plan yields networks to walk through, a load that is answered opens an offer, a press
 * shows the video, and the earned answer pays the reward. An answer takes effect only when frames
 * run, because they deliver it, so the tests run frames between giving an answer and checking it.
 * Waits are counted in real seconds at 60 frames each, whatever the game's speed.
 */
#include <gtest/gtest.h>

#include "services/AdOfferPopup.h"
#include "engine/World.h"
#include "services/AdPointer.h"
#include "services/AdRewardPopup.h"
#include "services/AdsBattle.h"
#include "enemies/EnemySpawner.h"
#include "ui/Tutorial.h"

namespace qm {
namespace {

using test::AdsBattle;

// Steps through the game's speeds until the wanted one comes up. The factor must be one that
// ChangeTimeScale reaches, otherwise the loop does not end.
void SetSpeed(AdsBattle& b, int factor) {
    while (b.h.game().timeScale != factor) b.h.game().ChangeTimeScale();
}

// The raw string holds a JSON-escaped backslash before each slash, so the parsed unit still
// contains backslashes for ReadPlan to remove.
TEST(AdPlan, EntriesAreReadInOrderWithTheUnitOfLoadableNetworksOnly) {
    const nlohmann::json array = nlohmann::json::parse(R"([
        {"network": "admob", "ad_id": "a", "settings": {"reward_ad_unit_id": "ca-app\\/123\\/456"}},
        {"network": "other", "ad_id": "b", "settings": {"reward_ad_unit_id": "ignored"}},
        "not an entry",
        {"network": "admob", "ad_id": "c"}
    ])");
    // Four elements go in and three come out: the bare string is skipped without leaving a gap, so
    // the entry "c" lands at index 2.
    const std::vector<AdNetwork> plan = AdController::ReadPlan(array);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].adUnit, "ca-app/123/456") << "backslashes are removed";
    EXPECT_EQ(plan[1].network, "other");
    EXPECT_EQ(plan[1].adUnit, "") << "only admob entries carry a unit";
    EXPECT_EQ(plan[2].adId, "c");
    EXPECT_EQ(plan[2].adUnit, "");

    // A plan may also be an object. Its values are taken in order and its keys do not matter.
    const nlohmann::json object = nlohmann::json::parse(R"({"x": {"network": "admob", "ad_id": "first"},
                                                           "y": {"network": "admob", "ad_id": "second"}})");
    const std::vector<AdNetwork> byPosition = AdController::ReadPlan(object);
    ASSERT_EQ(byPosition.size(), 2u);
    EXPECT_EQ(byPosition[0].adId, "first");
    // A plan that is neither a list nor an object gives an empty plan instead of an exception.
    EXPECT_TRUE(AdController::ReadPlan(nlohmann::json(7)).empty());
}

TEST(AdController, TheLoadWindowAndThePlanTimersRunOnRealTimeAtAnySpeed) {
    AdsBattle b;
    SetSpeed(b, 32);
    // Start-up answers, then the plan is parsed and the first load waits 5 real seconds.
    b.Seconds(4.5f);
    EXPECT_TRUE(b.ads().isInited);
    EXPECT_EQ(b.fake.lastLoad, 0u) << "at 32x a scaled wait of 5 s would be over long ago";
    // Together with the 4.5 s above, these 60 frames bracket the mark: the load may come neither
    // before 4.5 s nor after 5.5 s.
    const auto first = b.NextLoad(60);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(b.ads().curAd, 0);
    // The shipped plan: admob, another network, admob. Unanswered, the load counts as not filled after
    // 10 real seconds and the walk skips the other network.
    b.Seconds(9.5f);
    EXPECT_EQ(b.fake.lastLoad, first);
    const auto second = b.NextLoad(60);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(b.ads().curAd, 2);
    // That one times out too; past the last entry the plan is read again 10 s later.
    b.Seconds(19.5f);
    EXPECT_EQ(b.fake.lastLoad, second);
    // The 19.5 s cover the 10 s timeout and all but half a second of the 10 s before the plan is
    // read again, so the request must fall within the next second.
    const auto third = b.NextLoad(60);
    ASSERT_NE(third, 0u);
    EXPECT_EQ(b.ads().curAd, 0);
}

// Two loads are started and the first is left unanswered, so its id is stale by the time its
// answers arrive.
TEST(AdController, AnswersOfAnAbandonedLoadAreDropped) {
    AdsBattle b;
    const auto first = b.NextLoad();
    const auto second = b.NextLoad();  // the first timed out
    ASSERT_NE(second, 0u);
    ASSERT_NE(first, second);
    EXPECT_GE(b.fake.releases, 1) << "the abandoned video is released";
    b.fake.AnswerLoaded(first);
    b.fake.AnswerFailed(first);
    b.Frames(2);
    EXPECT_FALSE(b.ads().isAvailable) << "a late \"loaded\" of the abandoned load offers nothing";
    EXPECT_EQ(b.ads().curAd, 2) << "nor does its failure move the walk on";
    EXPECT_FALSE(b.container().OpenPopup());
    // The same answer with the current id is accepted, which shows that the late ones were dropped
    // for their id and not for the state of the controller.
    b.fake.AnswerLoaded(second);
    b.Frames(2);
    EXPECT_TRUE(b.ads().isAvailable);
}

TEST(AdController, AShowWithoutALoadedVideoCountsAsClosed) {
    AdsBattle b;
    const auto id = b.LoadVideo();
    ASSERT_TRUE(b.ads().isAvailable);
    // The controller still believes the video is available here; only the network knows that it is
    // gone.
    b.fake.loaded[id] = false;  // the SDK lost the video
    AdOfferPopup* popup = b.container().OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->PlayAd();
    // No frame runs between the press and these checks, so leaving the watching state and asking
    // for the next video both have to happen within PlayAd.
    EXPECT_EQ(b.fake.shows, 0);
    EXPECT_FALSE(b.ads().isWatching) << "not stuck in the watching state";
    EXPECT_FALSE(b.ads().isAvailable);
    EXPECT_NE(b.fake.lastLoad, id) << "the next video is asked for at once";
}

TEST(AdController, NoOfferOpensWhileTheTutorialLeads) {
    SaveData save = test::SaveWithRecord(2, std::nullopt);  // before the wall panel and its step
    save.doneTutorials = std::vector<int>{1, 2, 4, 5};     // the upgrade lesson comes next
    AdsBattle b(save, true);
    ASSERT_TRUE(b.h.game().tutorialMode);
    b.LoadVideo();
    ASSERT_TRUE(b.ads().isAvailable);
    EXPECT_EQ(b.container().OpenPopup(), nullptr) << "the teaser holds back";
    Tutorial& tutorial = *b.h.game().tutorial;
    b.Seconds(2.5f);
    ASSERT_EQ(tutorial.curStep, 6);
    tutorial.FinishStep();
    // Finishing step 6 does not by itself lead on in this test: the game is asked for the next
    // lesson, as it would be after a change of its state.
    b.h.game().CheckForNextTutorialStep(false, 0);
    b.Frames(2);
    ASSERT_EQ(tutorial.curStep, 7);
    EXPECT_EQ(b.container().OpenPopup(), nullptr);
    tutorial.FinishStep();  // the last step hands the game back: the idle screen offers the video
    EXPECT_FALSE(b.h.game().tutorialMode);
    b.Frames(2);  // the offer takes its turn on the popup stack
    EXPECT_NE(b.container().OpenPopup(), nullptr);
}

TEST(AdController, AWatchedVideoPaysOnceAndANewDrawWaitsForTheVideo) {
    AdsBattle b;
    const auto id = b.LoadVideo();
    AdOfferPopup* popup = b.container().OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The kind is read and not assumed, since the container chooses it. The checks below hold for
    // each kind.
    const std::string kind = popup->rewardType;
    popup->PlayAd();
    popup->PlayAd();  // a second press on the closing popup
    EXPECT_EQ(b.fake.shows, 1) << "one action per showing";
    EXPECT_TRUE(b.ads().isWatching);
    b.Frames(30);
    // A draw at this point would replace the kind and amount that the playing video is going to
    // pay.
    b.container().ShowAd();
    EXPECT_EQ(b.container().OpenPopup(), nullptr) << "no draw while the video plays";
    EXPECT_EQ(b.container().rewardType, kind);

    const float money = b.h.dm().data.money, gems = b.h.dm().data.gems;
    const float amount = b.container().amount;
    // The network reports the reward twice; the second report must not pay again.
    b.fake.AnswerEarned(id);
    b.fake.AnswerEarned(id);
    b.fake.AnswerClosed(id);
    b.Frames(3);
    // Adding both changes covers a reward in either currency. A "fix" reward moves neither, so its
    // sum is 0.
    const float paid = (b.h.dm().data.money - money) + (b.h.dm().data.gems - gems);
    if (kind == "fix")
        EXPECT_EQ(paid, 0);
    else
        EXPECT_EQ(paid, amount) << kind << ": paid once, at the base amount without a pointer";
    EXPECT_FALSE(b.ads().isWatching);
    EXPECT_EQ(b.h.SavedState().money + b.h.SavedState().gems, b.h.dm().data.money + b.h.dm().data.gems)
        << "the reward is saved";
}

TEST(AdController, TheMultiplierIsTheOneUnderThePointerAtThePress) {
    AdsBattle b;
    const auto id = b.LoadVideo();
    AdContainer& c = b.container();
    // Hides whatever offer the load opened, so that the coin popup with a known amount is the one
    // in play.
    for (AdOfferPopup* p : c.Popups()) p->Show(false, "", 0);
    c.rewardType = "coins";
    c.amount = 40;
    AdRewardPopup& popup = *c.rewardCoin;
    popup.Show(true, "coins", 40);
    AdPointer& pointer = *popup.pointer;
    ASSERT_TRUE(pointer.IsPlaying());
    b.Frames(10);
    ASSERT_EQ(popup.multipliers.size(), 5u);
    // With five zones, the middle of the track lies in the zone of index 2.
    pointer.MoveTo(0.5f);  // the middle zone
    const float underPointer = popup.multipliers[2];
    ASSERT_EQ(pointer.GetMultiplier(), underPointer);
    popup.PlayAd();
    // Half a second gives a pointer that is still running time to leave the zone.
    b.Frames(30);
    EXPECT_EQ(pointer.GetMultiplier(), underPointer) << "the pointer stopped at the press";
    const float money = b.h.dm().data.money;
    b.fake.AnswerEarned(id);
    b.Frames(2);
    // The base amount is multiplied by the zone's value: a zone of 3 would turn 40 coins into 120.
    EXPECT_EQ(b.h.dm().data.money - money, 40 * underPointer);
}

TEST(AdController, AnOfferCountsDownOnRealTimeAndAWaveClosesIt) {
    AdsBattle b;
    SetSpeed(b, 32);
    b.LoadVideo();
    AdOfferPopup* popup = b.container().OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Three real seconds are 96 game seconds at 32x, so an offer timed in game time would have run
    // out by now.
    b.Seconds(3);
    EXPECT_TRUE(popup->IsTakingAction()) << "a 30 s offer lasts 30 real seconds at 32x";
    EXPECT_NEAR(popup->timer, 27, 0.2);
    // The wave is switched on by its flag and announced through SetState. The offer must close
    // within that call, as no frame runs before the check.
    b.h.world().Single<EnemySpawner>()->waveActive = true;
    b.h.world().Single<EnemySpawner>()->SetState();
    EXPECT_FALSE(popup->IsTakingAction());
    b.Seconds(1);
    EXPECT_EQ(b.container().OpenPopup(), nullptr);
}

}  // namespace
}  // namespace qm
