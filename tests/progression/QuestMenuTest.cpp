/*
 * Checks how a counter turns into completed quest steps, how the menu's cell shows them and what a
 * claim pays. QuestBattle replaces the shipped quests with a single one and sets its counter by
 * hand, so no fighting is needed. A check in Game adds a record to questData for a step the
 * counter has reached. The cell reads those records together with the counter to choose its state,
 * and a claim marks the record and pays the reward. Quests, counter and records therefore have to
 * be in place before the menu is shown.
 */
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "enemies/EnemySpawner.h"
#include "progression/QuestCell.h"
#include "progression/QuestMenu.h"
#include "ui/TestLocale.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <cmath>

namespace qm {
namespace {

using test::BattleHarness;

/// The shipped battle with one quest, "zombie_killed", of the given steps and nothing done yet.
struct QuestBattle {
    BattleHarness h;
    explicit QuestBattle(std::vector<QuestStep> steps, float killed) {
        h.dm().gm.quests = {QuestData("zombie_killed", "Kill {0} zombies", std::move(steps))};
        // An empty list, not an absent one: Records() dereferences it without a test.
        h.dm().data.questData = std::vector<QuestSaveData>{};
        h.dm().data.killedZombies = killed;
    }
    Game& game() { return h.game(); }
    QuestMenu& menu() { return *h.game().questMenu->GetComponent<QuestMenu>(); }
    size_t Records() { return Dm().data.questData->size(); }
    DataManager& Dm() { return *h.world().Single<DataManager>(); }
    // Shows the menu first, then expects exactly one cell, as there is one quest. The cell stays
    // in use across claims, so a test can hold the reference and watch it change.
    QuestCell& OpenCell() {
        menu().Show();
        if (menu().cells.size() != 1 || !menu().cells[0]) throw std::runtime_error("the menu has no cell");
        return *menu().cells[0];
    }
};

// The currencies alternate, so a claim that paid the wrong step would show up in the wrong
// balance.
std::vector<QuestStep> Goals10_50_100() {
    return {QuestStep(10, "gold", 100), QuestStep(50, "gems", 5), QuestStep(100, "gold", 1000)};
}

TEST(QuestMenu, TheCellWalksThroughClaimsOfStepsPassedByTheCounter) {
    QuestBattle b(Goals10_50_100(), 60);
    // Each check completes one step at most, so two are needed: a counter of 60 has passed 10 and
    // 50 but not 100, which leaves two records.
    b.game().CheckAllQuests();
    b.game().CheckAllQuests();
    ASSERT_EQ(b.Records(), 2u);
    const float money = b.Dm().data.money;
    const float gems = b.Dm().data.gems;
    QuestCell& cell = b.OpenCell();

    struct Shown {
        QuestCell::State state;
        const char* progress;
        const char* reward;
        bool claimInteractable;
        float fill;
    };
    // What the cell shows before each press. The count is capped at the goal, so 60 kills read
    // 10/10 and then 50/50; only the open step shows 60/100, a fill of 0.6.
    const Shown steps[] = {
        {QuestCell::State::Claimable, "10/10", "100 ", true, 1},
        {QuestCell::State::Claimable, "50/50", "5 ", true, 1},
        {QuestCell::State::Progress, "60/100", "1000 ", false, 0.6f},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Shown& s = steps[i];
        EXPECT_EQ(cell.state(), s.state) << "step " << i;
        EXPECT_EQ(cell.progressText->text(), s.progress) << "step " << i;
        EXPECT_EQ(cell.textReward->text(), s.reward) << "step " << i;
        EXPECT_TRUE(cell.buttonClaim->gameObject().activeSelf()) << "step " << i;
        EXPECT_EQ(cell.buttonClaim->interactable(), s.claimInteractable) << "step " << i;
        EXPECT_EQ(cell.badgeClaim->activeSelf(), s.claimInteractable) << "step " << i;
        EXPECT_EQ(cell.badgeReward->activeSelf(), !s.claimInteractable) << "step " << i;
        EXPECT_FALSE(cell.checkmark->activeSelf()) << "step " << i;
        EXPECT_NEAR(cell.progressFill->fillAmount(), s.fill, 1e-6) << "step " << i;
        // The press ends the pass and moves the cell on to the row checked next. In the last pass
        // the button is disabled, so the press must change nothing.
        cell.buttonClaim->onClick.Invoke();
    }
    EXPECT_EQ(cell.textDesc->text(), "Kill 100 zombies");  // no double space from an empty suffix
    EXPECT_EQ(b.Dm().data.money, money + 100) << "the disabled third press paid nothing";
    EXPECT_EQ(b.Dm().data.gems, gems + 5);
}

TEST(QuestMenu, ACountAndItsGoalAreWrittenAlikeInTheDescriptionAndTheBar) {
    struct Case {
        float goal, counter;
        const char* desc;
        const char* progress;
    };
    // Large numbers are shortened without decimals, so 1.5 million reads 2 M and the bar's text
    // can look complete before the goal is reached. A counter below a thousand stays plain even
    // beside a shortened goal.
    const Case cases[] = {
        {100, 40, "Kill 100 zombies", "40/100"},
        {1000, 250, "Kill 1 K zombies", "250/1 K"},
        {5000, 5000, "Kill 5 K zombies", "5 K/5 K"},
        {2e6, 1.5e6, "Kill 2 M zombies", "2 M/2 M"},
    };
    for (const Case& c : cases) {
        QuestBattle b({QuestStep(c.goal, "gold", 10)}, c.counter);
        QuestCell& cell = b.OpenCell();
        EXPECT_EQ(cell.textDesc->text(), c.desc) << c.goal;
        EXPECT_EQ(cell.progressText->text(), c.progress) << c.goal;
    }
}

TEST(QuestMenu, TheCellDescribesItsQuestInThePlayersLanguage) {
    QuestBattle b(Goals10_50_100(), 5);
    // Replaced before the menu opens, since the cell writes its text then. The template with its
    // {0} is the key, and the number goes in after translation: 10, the goal of the first step,
    // not the counter's 5.
    test::UseGermanTable({{"Kill {0} zombies", "Töte {0} Zombies"}});
    EXPECT_EQ(b.OpenCell().textDesc->text(), "Töte 10 Zombies");
}

TEST(QuestMenu, AllStepsClaimedShowsTheCheckMarkAndTheLastGoalOverItself) {
    QuestBattle b({QuestStep(10, "gold", 1), QuestStep(20, "gold", 2)}, 25);
    // Each record holds the quest, the step's index from zero and whether it was claimed. With
    // both claimed no step is left, and the counter of 25 is capped at the last goal, giving
    // 20/20.
    b.Dm().data.questData = std::vector<QuestSaveData>{{"zombie_killed", 0, true}, {"zombie_killed", 1, true}};
    QuestCell& cell = b.OpenCell();
    EXPECT_EQ(cell.state(), QuestCell::State::Max);
    EXPECT_FALSE(cell.buttonClaim->gameObject().activeSelf());
    EXPECT_TRUE(cell.checkmark->activeSelf());
    EXPECT_EQ(cell.progressText->text(), "20/20");
    EXPECT_EQ(cell.progressFill->fillAmount(), 1);
}

TEST(QuestMenu, AGoalOfZeroIsNeverCompletedAndShowsAnEmptyBar) {
    // A counter of 5 is above a goal of 0, so a bare comparison would complete the step, and
    // dividing by the goal would give infinity or NaN instead of a fill.
    QuestBattle b({QuestStep(0, "gold", 10)}, 5);
    EXPECT_FALSE(b.game().CheckQuestDone("zombie_killed"));
    QuestCell& cell = b.OpenCell();
    EXPECT_EQ(cell.state(), QuestCell::State::Progress);
    EXPECT_FALSE(std::isnan(cell.progressFill->fillAmount()));
    EXPECT_EQ(cell.progressFill->fillAmount(), 0);
    EXPECT_EQ(cell.progressText->text(), "0/0");
}

TEST(QuestMenu, OneCheckCompletesOneStepEvenWhenTheCounterPassedSeveral) {
    QuestBattle b(Goals10_50_100(), 500);
    // The counter of 500 is past all three goals, yet each check adds only the next record: check
    // 1 adds step 0, check 2 step 1, check 3 step 2. The result is true only when a record was
    // added.
    for (size_t check = 1; check <= 3; ++check) {
        EXPECT_TRUE(b.game().CheckQuestDone("zombie_killed")) << "check " << check;
        ASSERT_EQ(b.Records(), check);
        EXPECT_EQ((*b.Dm().data.questData)[check - 1].step, static_cast<int>(check - 1));
    }
    EXPECT_FALSE(b.game().CheckQuestDone("zombie_killed")) << "all steps are done";
    EXPECT_EQ(b.Records(), 3u);
    EXPECT_FALSE(b.game().CheckQuestDone("no_such_quest"));
}

TEST(QuestMenu, ACounterRaisedDuringAWaveCompletesItsStepAtTheNextCheckOnly) {
    // One kill short of the first goal, so the single raise below reaches it exactly.
    QuestBattle b(Goals10_50_100(), 9);
    EnemySpawner& spawner = *b.h.world().Single<EnemySpawner>();
    SceneObject& mark = *b.game().questNotification;
    // Taken off before each part, so a mark seen afterwards comes from that part's check.
    mark.SetActive(false);

    spawner.waveActive = true;
    b.game().IncreaseQuestProgress("zombie_killed", 1);
    EXPECT_EQ(b.Dm().data.killedZombies, 10) << "counted during the wave";
    EXPECT_EQ(b.Records(), 0u) << "but not checked";
    b.game().CheckAllQuests();
    EXPECT_EQ(b.Records(), 1u) << "the periodic check finds it";
    EXPECT_TRUE(mark.activeSelf());

    spawner.waveActive = false;
    mark.SetActive(false);
    // 10 and 40 make 50, exactly the second goal, and reaching a goal is enough.
    b.game().IncreaseQuestProgress("zombie_killed", 40);
    EXPECT_EQ(b.Records(), 2u) << "between waves the raise completes the step at once";
    EXPECT_TRUE(mark.activeSelf());

    // A raise of zero or less is ignored, so the counter can't be lowered this way.
    for (float amount : {0.0f, -5.0f}) {
        b.game().IncreaseQuestProgress("zombie_killed", amount);
        EXPECT_EQ(b.Dm().data.killedZombies, 50) << amount;
    }
}

TEST(QuestMenu, WithTwoStepsWaitingTheFirstClaimPaysTheEarlierOneAndSavesTheMarkWithThePayment) {
    QuestBattle b(Goals10_50_100(), 60);
    // Both steps are recorded as done and unclaimed, so the claim has to choose between them.
    b.Dm().data.questData = std::vector<QuestSaveData>{{"zombie_killed", 0, false}, {"zombie_killed", 1, false}};
    const float money = b.Dm().data.money;
    const float gems = b.Dm().data.gems;
    QuestCell& cell = b.OpenCell();
    cell.Claim();
    EXPECT_EQ(b.Dm().data.money, money + 100) << "step 0 pays 100 coins";
    EXPECT_EQ(b.Dm().data.gems, gems) << "step 1's gems still wait";
    // The step must be marked as claimed before the payment saves. In the other order the file
    // would hold the coins beside an open claim, and a restart could pay it again.
    const SaveData saved = b.h.SavedState();
    EXPECT_EQ(saved.money, money + 100);
    ASSERT_TRUE(saved.questData && saved.questData->size() == 2u);
    EXPECT_TRUE((*saved.questData)[0].claimed) << "the payment's save carries the claim";
    EXPECT_FALSE((*saved.questData)[1].claimed);
}

TEST(QuestMenu, ShowingTheMenuTakesTheMarkOffAndAMarkWaitsWhileItIsClosed) {
    QuestBattle b(Goals10_50_100(), 60);
    SceneObject& mark = *b.game().questNotification;
    b.game().CheckAllQuests();
    EXPECT_TRUE(mark.activeSelf());
    b.menu().Show();
    EXPECT_FALSE(mark.activeSelf());
    // This check completes the step of 50, so there is news to mark, but the open menu keeps the
    // mark off.
    b.game().CheckAllQuests();
    EXPECT_FALSE(mark.activeSelf()) << "no mark while the menu is open";
}

TEST(QuestMenu, TheQuestButtonShowsFromTheThirdClearedWave) {
    BattleHarness h;
    // The wave is set directly, so ShowQuests() must be called to apply it. Going back to 0 at the
    // end proves that the button is also hidden again, not just shown once.
    for (const auto& [wave, shown] : {std::pair{2, false}, {3, true}, {0, false}}) {
        h.world().Single<EnemySpawner>()->wave = wave;
        h.game().ShowQuests();
        EXPECT_EQ(h.game().buttonQuest->activeSelf(), shown) << wave;
    }
}

}  // namespace
}  // namespace qm
