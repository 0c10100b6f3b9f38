/*
 * Checks how a quest works out its progress from a save's records, which pair a quest id with a
 * step index and a claimed flag. The quest holds the steps and the save holds the records, so the
 * queries take both and only Claim changes the save. One three-step quest serves most tests, and a
 * table runs the same set of queries over each save state.
 */
#include <gtest/gtest.h>

#include "data/QuestData.h"
#include "data/SaveData.h"

namespace qm {
namespace {

// The goals are 10, 50 and 100. A record's step number is an index into this list, so step 1 is
// the goal of 50.
QuestData ThreeSteps() {
    return QuestData("zombie_killed", "Kill {0}",
                     {QuestStep(10, "gold", 100), QuestStep(50, "gems", 5), QuestStep(100, "gold", 1000)});
}

// An empty argument still gives the save a list, which is a different state from having no list at
// all.
SaveData WithRecords(std::vector<QuestSaveData> records) {
    SaveData data;
    data.questData = std::move(records);
    return data;
}

TEST(QuestData, StepsClaimsAndIconFollowTheQuestsOwnRecords) {
    const QuestData q = ThreeSteps();
    struct Case {
        const char* name;
        std::vector<QuestSaveData> records;
        int currentStep;
        float currentGoal;
        bool max;
        int claimableStep;  // -1: nothing claimable
        int iconIndex;
    };
    // A recorded step counts as reached whether or not it is claimed, so records for steps 0 and 1
    // put the current step at 2 with a goal of 100. In these cases the icon index equals the
    // number of claimed steps, and the goal is -1 past the last step.
    const Case cases[] = {
        {"nothing done", {}, 0, 10, false, -1, 0},
        {"one step waiting", {{"zombie_killed", 0, false}}, 1, 50, false, 0, 0},
        {"one claimed, one waiting", {{"zombie_killed", 0, true}, {"zombie_killed", 1, false}}, 2, 100, false, 1, 1},
        {"two waiting: the earlier first", {{"zombie_killed", 0, false}, {"zombie_killed", 1, false}}, 2, 100, false, 0, 0},
        {"all claimed", {{"zombie_killed", 0, true}, {"zombie_killed", 1, true}, {"zombie_killed", 2, true}}, 3, -1, true, -1, 3},
        {"other quests' records do not count", {{"headshots", 0, false}, {"ammo_used", 1, true}}, 0, 10, false, -1, 0},
        // A save made under another configuration: steps this quest does not have, and a repeat.
        {"steps outside the quest are ignored",
         {{"zombie_killed", 7, false}, {"zombie_killed", -1, false}, {"zombie_killed", 0, true}, {"zombie_killed", 0, false}},
         1, 50, false, -1, 1},
    };
    for (const Case& c : cases) {
        const SaveData data = WithRecords(c.records);
        EXPECT_EQ(q.GetCurrentStep(data), c.currentStep) << c.name;
        EXPECT_EQ(q.GetCurrentGoal(data), c.currentGoal) << c.name;
        EXPECT_EQ(q.IsMax(data), c.max) << c.name;
        EXPECT_EQ(q.IsClaimable(data), c.claimableStep >= 0) << c.name;
        const QuestStep* claimable = q.GetClaimableReward(data);
        if (c.claimableStep >= 0) {
            ASSERT_NE(claimable, nullptr) << c.name;
            // Compares addresses: the result points into the quest's own steps, so it must not
            // outlive the quest.
            EXPECT_EQ(claimable, &q.steps[static_cast<size_t>(c.claimableStep)]) << c.name;
        } else {
            EXPECT_EQ(claimable, nullptr) << c.name;
        }
        EXPECT_EQ(q.GetCurrentReward(data) == nullptr, c.max) << c.name;
        EXPECT_EQ(q.GetCurrentIconIndex(data), c.iconIndex) << c.name;
    }
}

TEST(QuestData, ClaimMarksTheEarliestWaitingRecordOnlyAndReportsItsStep) {
    const QuestData q = ThreeSteps();
    SaveData data = WithRecords({{"zombie_killed", 0, false}, {"headshots", 0, false}, {"zombie_killed", 1, false}});
    EXPECT_EQ(q.Claim(data), 0);
    EXPECT_TRUE(q.IsClaimed(data, 0));
    EXPECT_FALSE(q.IsClaimed(data, 1));
    EXPECT_FALSE((*data.questData)[1].claimed) << "another quest's record is left alone";
    EXPECT_EQ(q.Claim(data), 1);
    EXPECT_EQ(q.Claim(data), -1) << "nothing left to claim";
    // Claiming sets a flag and keeps the record, since the records also carry the progress.
    EXPECT_EQ(data.questData->size(), 3u);
}

TEST(QuestData, NextStepValueAndMaxGoalStayWithinTheSteps) {
    const QuestData q = ThreeSteps();
    // The value is the goal one past the current step, held at the last: step 0 gives 50, step 1
    // gives 100, and steps 2 and 3 stay at 100.
    EXPECT_EQ(q.GetNextStepValue(WithRecords({})), 50);
    EXPECT_EQ(q.GetNextStepValue(WithRecords({{"zombie_killed", 0, true}})), 100);
    EXPECT_EQ(q.GetNextStepValue(WithRecords({{"zombie_killed", 0, true}, {"zombie_killed", 1, true}})), 100);
    EXPECT_EQ(q.GetNextStepValue(
                  WithRecords({{"zombie_killed", 0, true}, {"zombie_killed", 1, true}, {"zombie_killed", 2, true}})),
              100);
    EXPECT_EQ(q.GetMaxGoal(), 100);

    const QuestData empty("headshots", "d", {});
    // Step 0 does not exist in a quest without steps, so this record must not become claimable.
    const SaveData none = WithRecords({{"headshots", 0, false}});
    EXPECT_TRUE(empty.IsMax(none));
    EXPECT_FALSE(empty.IsClaimable(none));
    EXPECT_EQ(empty.GetMaxGoal(), 0);
    EXPECT_EQ(empty.GetNextStepValue(none), 0);
    EXPECT_EQ(empty.GetCurrentIconIndex(none), 0);
}

TEST(QuestData, AStateWithoutAQuestListReadsAsNothingDone) {
    SaveData data;
    data.questData = std::nullopt;
    const QuestData q = ThreeSteps();
    EXPECT_EQ(q.GetCurrentStep(data), 0);
    EXPECT_EQ(q.Claim(data), -1);
}

}  // namespace
}  // namespace qm
