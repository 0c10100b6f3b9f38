#pragma once
// Where quests and the tower level menu reach subsystems that join the game separately: the reward
// popup, sounds and analytics. Each is one call, so that wiring a subsystem in is one edit here.

#include <string>

namespace qm {

struct QuestStep;

/// Credits a quest step's reward: "gold" in coins, "gems" in gems; any other kind pays nothing.
/// The credit saves the file.
void PayQuestReward(const QuestStep& step);
/// The sound of a panel opening.
void PlayPopupOpenSound();
/// The sound of gems or coins being spent.
void PlayCoinSpendSound();
/// An analytics event with one named parameter.
void LogProgressionEvent(const std::string& eventName, const std::string& parameter, double value);

}  // namespace qm
