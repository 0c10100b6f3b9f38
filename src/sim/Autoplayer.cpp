#include "sim/Autoplayer.h"

#include "platform/headless/DriverHost.h"
#include "sim/ControlNames.h"

#include <algorithm>
#include <map>

namespace qm {

namespace {

/// A slot that stays free after this many taps is left alone.
constexpr int kSlotTapsBeforeGivingUp = 3;
/// A closing control that leaves its popup open after this many taps is left alone until another
/// panel closes.
constexpr int kCloserTapsBeforeGivingUp = 3;
/// Merges that change nothing, in a row, before merging stops for the phase.
constexpr int kMergeFailuresBeforeGivingUp = 6;
/// Presses of the speed control that have not reached the strategy's speed.
constexpr int kSpeedPressesBeforeGivingUp = 12;

/// Whether one element of `path` equals `element`.
bool HasElement(std::string_view path, std::string_view element) {
    // Compares whole elements: "Menu/Damage2/Buy" contains "Damage2" but not "Damage". The last
    // element has no slash after it, so the end of the path closes it and moves start past the
    // size, which ends the loop.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == element) return true;
        start = end + 1;
    }
    return false;
}

/// The panel element of a path under the panels root, empty for other paths.
std::string_view PanelOf(std::string_view path) {
    // A path with "Shop/Close" after kPanels gives "Shop". The result points into the given path
    // and must not outlive it.
    const size_t at = path.find(ControlNames::kPanels);
    if (at == std::string_view::npos) return {};
    std::string_view rest = path.substr(at + ControlNames::kPanels.size());
    return rest.substr(0, rest.find('/'));
}

}  // namespace

// The same condition can come up at many decisions, so a text already noted is not added again.
void Autoplayer::Note(const std::string& text) {
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

// A panel is known only by its controls: one that shows none counts as closed.
bool Autoplayer::PanelVisible(const GameView& view, std::string_view panel) {
    for (const ControlView& c : view.controls)
        if (c.visible && PanelOf(c.path) == panel) return true;
    return false;
}

const ControlView* Autoplayer::CloserOf(const GameView& view, const PopupView& popup) const {
    if (popup.closePath.empty()) return nullptr;
    const auto presses = closerPresses_.find(popup.closePath);
    if (presses != closerPresses_.end() && presses->second >= kCloserTapsBeforeGivingUp) return nullptr;
    for (const ControlView& c : view.controls)
        if (c.visible && c.path == popup.closePath) return &c;
    return nullptr;
}

const ControlView* Autoplayer::CloserIn(const GameView& view, std::string_view panel) const {
    // The popup stack's topmost popup of that panel.
    for (auto it = view.popups.rbegin(); it != view.popups.rend(); ++it)
        if (PanelOf(it->path) == panel) return CloserOf(view, *it);
    return nullptr;
}

void Autoplayer::CheckExpectation(const GameView& view) {
    // Taken out and reset at once, so each action is judged against one view only.
    const Expectation e = std::exchange(expect_, {});
    switch (e.kind) {
        case Expectation::Kind::None:
            break;
        case Expectation::Kind::SlotBuilt: {
            for (const SlotView& s : view.slots) {
                // A slot that has left the view is counted neither as built nor as failed.
                if (s.path != e.path) continue;
                if (s.built) {
                    slotFailures_.erase(e.path);
                } else if (++slotFailures_[e.path] == kSlotTapsBeforeGivingUp) {
                    Note("slot " + e.path + " stays free when tapped: left alone");
                }
            }
            break;
        }
        case Expectation::Kind::Merged: {
            // A merge turns two towers into one, so success shows as fewer towers than before the
            // drag.
            if (static_cast<int>(view.Towers().size()) < e.count) {
                mergeFailuresInRow_ = 0;
            } else {
                // The pair is stored in drag order, so Merge may still try it the other way round.
                failedMerges_.insert({e.path, e.other});
                if (++mergeFailuresInRow_ == kMergeFailuresBeforeGivingUp)
                    Note("dragging equal towers onto each other did not merge them " +
                         std::to_string(kMergeFailuresBeforeGivingUp) + " times in a row");
            }
            break;
        }
        case Expectation::Kind::PanelOpen: {
            if (!PanelVisible(view, e.path)) {
                Note("tapping " + e.other + " did not open " + e.path);
                // Every upgrade sold in that panel is given up with it, otherwise BuyUpgrade would
                // tap the same opener again.
                for (const std::string& type : strategy_.upgradeOrder)
                    if (ControlNames::RouteOf(type).panel == e.path) unavailableUpgrades_.insert(type);
                // Forgetting the panel lets the shopping steps go on as if nothing were open.
                if (openPanel_ == e.path) openPanel_.clear();
            }
            break;
        }
        case Expectation::Kind::Bought: {
            // Prices may be in money or gems, so a drop in either balance counts as paid.
            const bool paid = view.money < e.money || view.gems < e.gems;
            if (e.other == "expansion") {
                if (paid) ++expansionsBought_;
            } else if (paid) {
                ++upgradesBought_;
                // Tells BuyUpgrade that another walk through the order is worthwhile.
                boughtThisWalk_ = true;
            } else {
                Note("buying " + e.other + " changed no balance although its button was enabled");
            }
            break;
        }
    }
}

PlayerAction Autoplayer::CloseStrayPopup(const GameView& view) const {
    // Only the top of the popup stack takes taps; the one in use stays.
    if (view.popups.empty()) return {};
    const PopupView& top = view.popups.back();
    const std::string_view panel = PanelOf(top.path);
    if (!panel.empty() && panel == openPanel_) return {};
    // The battle's own offer (the ammunition card) leaves the field free: the fight goes on beside it.
    if (view.waveActive && !top.modal) return {};
    if (const ControlView* closer = CloserOf(view, top))
        return PlayerAction::Tap(closer->path, "close " + top.path);
    return {};
}

// An action or a reasoned wait ends the decision in Decide; an empty result lets normal play go
// on.
PlayerAction Autoplayer::FollowTutorial(const GameView& view) {
    const TutorialView& t = view.tutorial;
    if (t.step > 0) {
        // A step may show while we shop (the wall's step after a cleared wave): the open menu covers
        // the step's target, so it is closed first, as a player would.
        if (!openPanel_.empty() && PanelOf(t.target) != openPanel_ && PanelVisible(view, openPanel_))
            return CloseShop(view);
        // A step's next button goes before its target, and a step with two towers is a drag, not a
        // tap.
        if (!t.nextPath.empty())
            return PlayerAction::Tap(t.nextPath, "tutorial step " + std::to_string(t.step) + ": next");
        if (!t.dragTo.empty() && !t.target.empty()) {
            // The merge waits until both of the lesson's towers are active.
            for (const BuildingView* tower : view.Towers())
                if ((tower->path == t.target || tower->path == t.dragTo) && !tower->active)
                    return PlayerAction::Wait("the lesson's towers are being built");
            return PlayerAction::Drag(t.target, t.dragTo,
                                      "tutorial step " + std::to_string(t.step) + ": merge");
        }
        if (!t.target.empty()) return PlayerAction::Tap(t.target, "tutorial step " + std::to_string(t.step));
    }
    // Between the idle steps the game holds everything back; during the first wave it does not.
    if (t.step > 0 || (t.mode && !view.waveActive)) return PlayerAction::Wait("the tutorial leads");
    return {};
}

PlayerAction Autoplayer::SetSpeed(const GameView& view) {
    if (view.timeScale == strategy_.timeScale) {
        speedPresses_ = 0;
        return {};
    }
    // The count goes back to 0 only when the wanted speed is reached, so after 12 presses without
    // success the control is left alone.
    if (speedPresses_ >= kSpeedPressesBeforeGivingUp) {
        Note("the speed control does not reach " + std::to_string(strategy_.timeScale) + "x");
        return {};
    }
    const ControlView* speed = view.Control(ControlNames::kSpeed);
    if (!speed || !speed->visible || !speed->interactable) {
        Note("no speed control on screen: playing at " + std::to_string(view.timeScale) + "x");
        return {};
    }
    ++speedPresses_;
    return PlayerAction::Tap(speed->path, "game speed " + std::to_string(view.timeScale) + "x");
}

// Takes two calls per expansion: the first taps a button and expects the popup, the second buys in
// it or closes it.
PlayerAction Autoplayer::BuyExpansion(const GameView& view) {
    if (!strategy_.buyExpansions) return {};
    const std::string_view popup = ControlNames::kExpansionPopup;
    if (openPanel_ == popup) {
        // Cleared before buying, so a popup that stays open after the purchase is a stray one and
        // gets closed by CloseStrayPopup.
        openPanel_.clear();
        if (!PanelVisible(view, popup)) return {};
        for (const ControlView& c : view.controls) {
            if (c.visible && c.interactable && c.Name() == ControlNames::kBuy && PanelOf(c.path) == popup) {
                expect_ = {Expectation::Kind::Bought, c.path, "expansion", 0, view.money, view.gems};
                return PlayerAction::Tap(c.path, "buy the base expansion");
            }
        }
        if (const ControlView* closer = CloserIn(view, popup))
            return PlayerAction::Tap(closer->path, "expansion not affordable");
        Note("the expansion popup has no closing control");
        return {};
    }
    for (const ControlView& button : view.controls) {
        if (!button.visible || !button.interactable || triedExpansions_.count(button.path) ||
            button.path.find(ControlNames::kExpansionButtons) == std::string::npos)
            continue;
        // Each expansion button is looked at once per phase, whether or not it could be paid for.
        triedExpansions_.insert(button.path);
        openPanel_ = popup;
        expect_ = {Expectation::Kind::PanelOpen, std::string(popup), button.path};
        return PlayerAction::Tap(button.path, "look at a base expansion");
    }
    return {};
}

// Forgets the open panel even when no closer is found, so the same menu is not closed over and
// over. The result is empty when nothing was open.
PlayerAction Autoplayer::CloseShop(const GameView& view) {
    const std::string panel = std::exchange(openPanel_, {});
    if (panel.empty() || !PanelVisible(view, panel)) return {};
    if (const ControlView* closer = CloserIn(view, panel))
        return PlayerAction::Tap(closer->path, "close " + panel);
    Note("the " + panel + " menu has no closing control");
    return {};
}

PlayerAction Autoplayer::BuyUpgrade(const GameView& view) {
    const std::vector<std::string>& order = strategy_.upgradeOrder;
    // Each pass of the loop settles one entry of the order or returns an action.
    for (size_t guard = 0; guard < 4 * order.size() + 4; ++guard) {
        if (upgradeEntry_ >= order.size()) {
            if (!boughtThisWalk_) return CloseShop(view);
            upgradeEntry_ = 0;
            boughtThisWalk_ = false;
        }
        const std::string& type = order[upgradeEntry_];
        if (unavailableUpgrades_.count(type)) {
            ++upgradeEntry_;
            continue;
        }
        const ControlNames::UpgradeRoute route = ControlNames::RouteOf(type);
        if (route.panel.empty()) {
            Note("no menu sells the upgrade " + type);
            unavailableUpgrades_.insert(type);
            continue;
        }
        if (openPanel_ != route.panel || !PanelVisible(view, route.panel)) {
            if (!openPanel_.empty() && PanelVisible(view, openPanel_)) return CloseShop(view);
            std::string opener;
            if (route.openByCrafter) {
                if (const BuildingView* crafter = view.Building("Crafter")) opener = crafter->path;
            } else if (const ControlView* c = view.Control(route.opener);
                       c && c->visible && c->interactable) {
                opener = c->path;
            }
            if (opener.empty()) {
                // Openers show up as the game goes on (the wall panel after the first waves): the
                // next break looks again.
                Note("nothing on screen opened the " + std::string(route.panel) + " menu in a break: " + type +
                     " waited for it");
                ++upgradeEntry_;
                continue;
            }
            openPanel_ = route.panel;
            tabPressedFor_.clear();
            expect_ = {Expectation::Kind::PanelOpen, std::string(route.panel), opener};
            return PlayerAction::Tap(opener, "open " + std::string(route.panel));
        }
        // A reward shown inside the menu (the wall menu's bonus) is a popup above it: collected first.
        if (!view.popups.empty()) {
            const PopupView& top = view.popups.back();
            if (PanelOf(top.path) == route.panel && top.path != std::string(ControlNames::kPanels) + std::string(route.panel))
                if (const ControlView* collect = CloserOf(view, top))
                    return PlayerAction::Tap(collect->path, "collect the bonus in " + std::string(route.panel));
        }
        const ControlView* row = nullptr;
        for (const ControlView& c : view.controls) {
            if (!c.visible || PanelOf(c.path) != route.panel) continue;
            if (HasElement(c.path, type) ||
                (route.tab.empty() && !route.openByCrafter && c.Name() == ControlNames::kBuy)) {
                row = &c;
                break;
            }
        }
        if (!row && !route.tab.empty() && tabPressedFor_ != type) {
            tabPressedFor_ = type;
            if (const ControlView* tab = view.Control(route.tab); tab && tab->visible)
                return PlayerAction::Tap(tab->path, "upgrade tab for " + type);
        }
        ++upgradeEntry_;
        if (!row) {
            Note("the " + std::string(route.panel) + " menu shows no row for " + type);
            unavailableUpgrades_.insert(type);
            continue;
        }
        if (!row->interactable) continue;
        expect_ = {Expectation::Kind::Bought, row->path, type, 0, view.money, view.gems};
        return PlayerAction::Tap(row->path, "upgrade " + type);
    }
    return {};
}

PlayerAction Autoplayer::FillSlot(const GameView& view) {
    for (const SlotView& s : view.slots) {
        // Skips slots that are built, disabled, hidden or without a path to tap.
        if (s.built || !s.slotEnabled || !s.shown || s.path.empty()) continue;
        const auto failures = slotFailures_.find(s.path);
        if (failures != slotFailures_.end() && failures->second >= kSlotTapsBeforeGivingUp) continue;
        expect_ = {Expectation::Kind::SlotBuilt, s.path, {}, 0, 0, 0};
        return PlayerAction::Tap(s.path, "buy a tower on slot " + std::to_string(s.index));
    }
    return {};
}

PlayerAction Autoplayer::Merge(const GameView& view) {
    if (mergeFailuresInRow_ >= kMergeFailuresBeforeGivingUp) return {};
    // The map is sorted by level, so the lowest pairs merge first: with levels 3, 1, 1, 3 the two
    // level 1 towers go before the level 3 ones.
    std::map<int, std::vector<const BuildingView*>> byLevel;
    const std::vector<const BuildingView*> towers = view.Towers();
    // Towers still being built cannot be merged yet and are left out, though they count in the
    // total that the expectation compares.
    for (const BuildingView* t : towers)
        if (t->active && !t->path.empty()) byLevel[t->level].push_back(t);
    for (const auto& [level, same] : byLevel) {
        for (size_t i = 0; i < same.size(); ++i) {
            for (size_t j = 0; j < same.size(); ++j) {
                if (i == j || failedMerges_.count({same[i]->path, same[j]->path})) continue;
                expect_ = {Expectation::Kind::Merged, same[i]->path, same[j]->path,
                           static_cast<int>(towers.size())};
                return PlayerAction::Drag(same[i]->path, same[j]->path,
                                          "merge two level " + std::to_string(level) + " towers");
            }
        }
    }
    return {};
}

// During a wave, free slots come before merges; the rounds of the break do not apply here.
PlayerAction Autoplayer::Build(const GameView& view) {
    if (PlayerAction a = FillSlot(view); a.Acts()) return a;
    if (PlayerAction a = Merge(view); a.Acts()) return a;
    return PlayerAction::Wait("nothing to build");
}

// Runs when the wave number or the wave's activity changes, so both a break and a battle begin
// with fresh merge attempts. Slot failures, unavailable upgrades and speed presses are not reset
// and carry over.
void Autoplayer::StartPhase(const GameView& view) {
    phaseWave_ = view.wave;
    phaseActive_ = view.waveActive;
    failedMerges_.clear();
    mergeFailuresInRow_ = 0;
    idleStep_ = IdleStep::Expansions;
    round_ = 0;
    roundMerging_ = false;
    triedExpansions_.clear();
    upgradeEntry_ = 0;
    boughtThisWalk_ = false;
    tabPressedFor_.clear();
}

PlayerAction Autoplayer::Decide(const GameView& view) {
    CheckExpectation(view);
    if (!view.gameLoaded) return PlayerAction::Wait("the battle is not set up");
    if (view.gameOver) return PlayerAction::Wait("the wall has fallen");
    if (view.wave != phaseWave_ || view.waveActive != phaseActive_) StartPhase(view);
    // A closer's count of presses lasts while its popup stays open and no other panel closes: a
    // popup that opened beneath another one (the daily calendar under a menu) closes once uncovered.
    std::set<std::string, std::less<>> panels;
    for (const ControlView& c : view.controls)
        if (const std::string_view panel = PanelOf(c.path); c.visible && !panel.empty()) panels.emplace(panel);
    // True when a panel seen last time is missing now: {A, B} followed by {B, C} means A closed.
    // Both sets are sorted, as std::includes requires.
    const bool panelClosed = !std::includes(panels.begin(), panels.end(), shownPanels_.begin(), shownPanels_.end());
    shownPanels_ = std::move(panels);
    // Forgets all counts when a panel closed, otherwise just those of closers no longer visible.
    std::erase_if(closerPresses_, [&view, panelClosed](const auto& entry) {
        return panelClosed || std::none_of(view.controls.begin(), view.controls.end(), [&](const ControlView& c) {
                   return c.visible && c.path == entry.first;
               });
    });
    // Popups come first, because an open one may cover the controls that the later steps want to
    // tap.
    if (PlayerAction a = CloseStrayPopup(view); a.Acts()) {
        if (++closerPresses_[a.target] == kCloserTapsBeforeGivingUp)
            Note(a.target + " leaves its popup open: left alone while no other panel closes");
        return a;
    }
    if (PlayerAction a = SetSpeed(view); a.Acts()) return a;
    if (PlayerAction a = FollowTutorial(view); a.Acts() || !a.why.empty()) return a;
    if (view.waveActive) return strategy_.buildInBattle ? Build(view) : PlayerAction::Wait("wave running");

    if (view.slots.empty()) Note("the dump lists no building slots: no towers bought");
    // Each step keeps its turn over as many calls as it has actions, then falls through to the
    // next within the same call, so no decision is wasted on the change.
    switch (idleStep_) {
        case IdleStep::Expansions:
            if (PlayerAction a = BuyExpansion(view); a.Acts()) return a;
            idleStep_ = IdleStep::Upgrades;
            [[fallthrough]];
        case IdleStep::Upgrades:
            if (PlayerAction a = BuyUpgrade(view); a.Acts()) return a;
            idleStep_ = IdleStep::Build;
            [[fallthrough]];
        case IdleStep::Build:
            // One round fills the slots, waits for the towers, then merges until no pair is left.
            // With two idle rounds the order is fill, merge, fill, merge, and the start step fills
            // once more.
            while (round_ < strategy_.idleRounds) {
                if (!roundMerging_) {
                    if (PlayerAction a = FillSlot(view); a.Acts()) return a;
                    // From here on slots freed by merging stay empty until the next round, so that
                    // filling and merging do not alternate without end.
                    roundMerging_ = true;
                }
                // Merge sees only active towers; going on now would end the round with pairs still
                // to come.
                for (const BuildingView* t : view.Towers())
                    if (!t->active) return PlayerAction::Wait("towers are being built");
                if (PlayerAction a = Merge(view); a.Acts()) return a;
                ++round_;
                roundMerging_ = false;
            }
            idleStep_ = IdleStep::Start;
            [[fallthrough]];
        case IdleStep::Start: {
            // The wave meets a full field: slots the last merges freed get towers first.
            if (PlayerAction a = FillSlot(view); a.Acts()) return a;
            // The step stays at Start, so the button is looked for again at each call until the
            // wave runs and StartPhase resets the steps.
            const ControlView* start = view.Control(ControlNames::kStartWave);
            if (start && start->visible && start->interactable)
                return PlayerAction::Tap(start->path, "start wave " + std::to_string(view.wave + 1));
            Note("no start-wave button on screen between waves");
            return PlayerAction::Wait("no start-wave button");
        }
    }
    return PlayerAction::Wait("idle");
}

// Gives back the host's answer, or an empty string when there is nothing to send. target is a
// control path for taps and drags but the key for key presses; onto is read for drags only.
std::string Autoplayer::Perform(DriverHost& host, const PlayerAction& action) {
    switch (action.kind) {
        case PlayerAction::Kind::None:
            return {};
        case PlayerAction::Kind::Tap:
            return host.Tap(action.target);
        case PlayerAction::Kind::Drag:
            return host.Drag(action.target, action.onto);
        case PlayerAction::Kind::Key:
            return host.Key(action.target);
    }
    return {};
}

}  // namespace qm
