#pragma once
// Where quests reach the reward popup and analytics: one call each, so that a change of either is
// one edit here.

#include <string>

namespace qm {

class World;

struct QuestStep;

/// Shows and credits a quest step's reward through the reward popup: "gold" in coins, "gems" in
/// gems; any other kind pays nothing. The credit saves the file.
void PayQuestReward(World& world, const QuestStep& step);
/// The analytics event "quest_claim" with the quest's id and the claimed step.
void LogQuestClaim(World& world, const std::string& questId, int step);

}  // namespace qm
