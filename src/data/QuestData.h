#pragma once
// One quest: its id is also the name of the progress counter it follows. Its progress lives in the
// saved state: one record per completed step, in completion order, each claimed or not.

#include "data/ConfigRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace qm {

struct QuestSaveData;
struct SaveData;

struct QuestData {
    std::string id;
    std::string desc;
    std::vector<QuestStep> steps;

    QuestData(std::string id_, std::string desc_, std::vector<QuestStep> steps_)
        : id(std::move(id_)), desc(std::move(desc_)), steps(std::move(steps_)) {}

    // Saved records whose step is not one of this quest's steps (a save made under another
    // configuration), or that repeat a step, are ignored by all of these.

    /// The number of completed steps, claimed or not.
    int GetCurrentStep(const SaveData& data) const;
    /// The goal of the current step; -1 at the maximum.
    float GetCurrentGoal(const SaveData& data) const;
    bool IsMax(const SaveData& data) const;
    /// A completed step waits to be claimed.
    bool IsClaimable(const SaveData& data) const;
    /// The step of the first unclaimed record; null when nothing waits.
    const QuestStep* GetClaimableReward(const SaveData& data) const;
    /// The current step; null at the maximum.
    const QuestStep* GetCurrentReward(const SaveData& data) const;
    const QuestStep* GetQuestStep(const SaveData& data) const { return GetCurrentReward(data); }
    /// The goal of the last step; 0 for a quest without steps.
    float GetMaxGoal() const;
    /// The number of claimed steps (0 to the number of steps).
    int GetCurrentIconIndex(const SaveData& data) const;
    /// Marks the first unclaimed record claimed and returns its step; -1 when there is none.
    int Claim(SaveData& data) const;
    /// The goal of the step after the current one; the last step's goal when there is none after it.
    float GetNextStepValue(const SaveData& data) const;
    /// A claimed record exists for `step`.
    bool IsClaimed(const SaveData& data, int step) const;

private:
    /// This quest's records that count, in list order.
    template <typename Data, typename Record>
    std::vector<Record*> Records(Data& data) const;
};

}  // namespace qm
