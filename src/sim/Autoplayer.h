#pragma once
// Plays the game the way a player does: it reads the state dump and acts only through the player's
// controls (taps on slots and buttons, drags of towers), one action at a time.
//
// While the tutorial shows a step it does what the step asks, as a new player would: taps its target
// or its Next button, or drags the lesson's tower onto the other one; between two steps of the
// tutorial's idle part it waits for the next step.
//
// Between waves it buys the offered base expansions it can afford, buys upgrades in the order of
// its strategy, then builds: it fills every free slot, waits until the new towers stand and merges
// towers of equal level, lowest first, until no two match; it fills the slots those merges freed and
// presses start. While a wave runs
// it keeps the slots filled and merges. Actions whose effect does not show in the next dump (a slot
// that stays free, a merge that leaves the towers as they were) are not repeated endlessly.

#include "sim/GameView.h"
#include "sim/PlayerAction.h"
#include "sim/Strategy.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {

class DriverHost;

class Autoplayer {
public:
    explicit Autoplayer(const Strategy& strategy) : strategy_(strategy) {}

    /// The next action for this state, or a wait (the caller runs frames and asks again).
    PlayerAction Decide(const GameView& view);
    /// Carries an action out through the driver. Returns the driver's error text, empty on success.
    static std::string Perform(DriverHost& host, const PlayerAction& action);

    /// What the autoplayer could not find or do, each said once ("no control opens the Upgrades
    /// menu: tower_damage not bought").
    const std::vector<std::string>& Notes() const { return notes_; }
    const Strategy& strategy() const { return strategy_; }
    int upgradesBought() const { return upgradesBought_; }
    int expansionsBought() const { return expansionsBought_; }

private:
    enum class IdleStep { Expansions, Upgrades, Build, Start };

    /// What the last action should have changed; checked against the next state.
    struct Expectation {
        enum class Kind { None, SlotBuilt, Merged, PanelOpen, Bought } kind = Kind::None;
        std::string path;
        std::string other;
        int count = 0;
        float money = 0;
        float gems = 0;
    };

    void Note(const std::string& text);
    void CheckExpectation(const GameView& view);
    PlayerAction CloseStrayPopup(const GameView& view) const;
    PlayerAction SetSpeed(const GameView& view);
    /// Does what the tutorial's step on screen asks (after closing a menu of its own that covers the
    /// step's target); a wait while the tutorial leads between steps.
    PlayerAction FollowTutorial(const GameView& view);
    PlayerAction BuyExpansion(const GameView& view);
    PlayerAction BuyUpgrade(const GameView& view);
    PlayerAction CloseShop(const GameView& view);
    /// Fills a free slot or merges two towers; a wait when neither is possible.
    PlayerAction Build(const GameView& view);
    PlayerAction FillSlot(const GameView& view);
    PlayerAction Merge(const GameView& view);
    void StartPhase(const GameView& view);
    /// The closing control of a shown popup, unless it has been pressed in vain too often.
    const ControlView* CloserOf(const GameView& view, const PopupView& popup) const;
    const ControlView* CloserIn(const GameView& view, std::string_view panel) const;
    static bool PanelVisible(const GameView& view, std::string_view panel);

    Strategy strategy_;
    std::vector<std::string> notes_;
    Expectation expect_;
    int upgradesBought_ = 0;
    int expansionsBought_ = 0;
    int speedPresses_ = 0;

    // The phase (wave counter, wave running) the state below belongs to; reset when it changes.
    int phaseWave_ = -1;
    bool phaseActive_ = false;
    IdleStep idleStep_ = IdleStep::Expansions;
    int round_ = 0;
    bool roundMerging_ = false;
    std::set<std::string> triedExpansions_;
    size_t upgradeEntry_ = 0;
    bool boughtThisWalk_ = false;
    std::string openPanel_;
    std::string tabPressedFor_;
    std::set<std::pair<std::string, std::string>> failedMerges_;
    int mergeFailuresInRow_ = 0;

    // Remembered for the whole game.
    std::set<std::string> unavailableUpgrades_;
    std::map<std::string, int> slotFailures_;
    std::map<std::string, int> closerPresses_;
    /// The panels on screen at the last decision.
    std::set<std::string, std::less<>> shownPanels_;
};

}  // namespace qm
