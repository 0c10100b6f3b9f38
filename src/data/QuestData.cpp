/*
 * Derives a quest's state from the saved records: each query filters them anew through Records,
 * and the number that pass is the index of the current step. Nothing is cached here, so a Claim
 * shows in the next query. Completion and claiming are separate: with steps 0 and 1 recorded and
 * step 0 claimed, the current step is 2 while step 1 waits to be claimed.
 */
#include "data/QuestData.h"

#include "data/SaveData.h"

#include <algorithm>

namespace qm {

// One body serves reading and claiming: const data gives const records. The pointers lead into the
// saved list, so they last only until that list changes.
template <typename Data, typename Record>
std::vector<Record*> QuestData::Records(Data& data) const {
    std::vector<Record*> out;
    if (!data.questData) return out;
    const int count = static_cast<int>(steps.size());
    std::vector<bool> seen(steps.size(), false);
    for (Record& r : *data.questData) {
        if (!r.questId || *r.questId != id || r.step < 0 || r.step >= count) continue;
        // The first record of a step wins; a later repeat is skipped together with its claimed
        // flag.
        if (seen[static_cast<size_t>(r.step)]) continue;
        seen[static_cast<size_t>(r.step)] = true;
        out.push_back(&r);
    }
    return out;
}

int QuestData::GetCurrentStep(const SaveData& data) const {
    return static_cast<int>(Records<const SaveData, const QuestSaveData>(data).size());
}

bool QuestData::IsMax(const SaveData& data) const {
    return GetCurrentStep(data) >= static_cast<int>(steps.size());
}

float QuestData::GetCurrentGoal(const SaveData& data) const {
    const QuestStep* step = GetCurrentReward(data);
    return step ? step->goal : -1;
}

const QuestStep* QuestData::GetCurrentReward(const SaveData& data) const {
    const int current = GetCurrentStep(data);
    if (current >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(current)];
}

bool QuestData::IsClaimable(const SaveData& data) const { return GetClaimableReward(data) != nullptr; }

const QuestStep* QuestData::GetClaimableReward(const SaveData& data) const {
    for (const QuestSaveData* r : Records<const SaveData, const QuestSaveData>(data))
        if (!r->claimed) return &steps[static_cast<size_t>(r->step)];
    return nullptr;
}

float QuestData::GetMaxGoal() const { return steps.empty() ? 0 : steps.back().goal; }

int QuestData::GetCurrentIconIndex(const SaveData& data) const {
    const auto records = Records<const SaveData, const QuestSaveData>(data);
    // Records are one per step, so the count never passes the number of steps: icons run 1 to n.
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [](const QuestSaveData* r) { return r->claimed; }));
}

// One call claims one step, the first in list order, which need not be the lowest step number.
int QuestData::Claim(SaveData& data) const {
    for (QuestSaveData* r : Records<SaveData, QuestSaveData>(data)) {
        if (r->claimed) continue;
        r->claimed = true;
        return r->step;
    }
    return -1;
}

float QuestData::GetNextStepValue(const SaveData& data) const {
    if (steps.empty()) return 0;
    const size_t next = static_cast<size_t>(GetCurrentStep(data)) + 1;
    // With goals 10, 50 and 100, no record gives 50; two records make `next` 3, which is cut to 2
    // and gives 100.
    return steps[std::min(next, steps.size() - 1)].goal;
}

bool QuestData::IsClaimed(const SaveData& data, int step) const {
    for (const QuestSaveData* r : Records<const SaveData, const QuestSaveData>(data))
        if (r->step == step) return r->claimed;
    return false;
}

}  // namespace qm
