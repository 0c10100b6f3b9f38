#pragma once
// The tower level menu: sells the next tower start level for gems, once the wave that unlocks it is
// reached ("tower_level_upgrades" holds the unlocking wave of each purchase).

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <optional>

namespace qm {

class Animator;
class Button;
class Image;
class Label;
struct Upgrade;

class UpgradeTowerLevel : public ComponentOf<UpgradeTowerLevel> {
public:
    static constexpr const char* kUpgradeType = "tower_start_level";

    Handle<Label> textTitle;
    Handle<Label> textDescription;
    Handle<Label> textLevel;
    ObjectRef lockIcon;
    Handle<Label> textCost;
    Handle<Label> progressText;
    Handle<Image> progressFill;
    Handle<Button> buttonUpgrade;
    Handle<Animator> animator;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&UpgradeTowerLevel::animator, PanelAnimation{0.2f, false, false, true});
        v.Link("textTitle", &UpgradeTowerLevel::textTitle);
        v.Link("textDescription", &UpgradeTowerLevel::textDescription);
        v.Link("textLevel", &UpgradeTowerLevel::textLevel);
        v.Link("lockIcon", &UpgradeTowerLevel::lockIcon);
        v.Link("textCost", &UpgradeTowerLevel::textCost);
        v.Link("progressText", &UpgradeTowerLevel::progressText);
        v.Link("progressFill", &UpgradeTowerLevel::progressFill);
        v.Link("buttonUpgrade", &UpgradeTowerLevel::buttonUpgrade);
    }
    /// The configured start level upgrade; looked up again on every redraw, as a parse replaces the list.
    const qm::Upgrade* upgrade = nullptr;

    /// The tower level button: redraws, then shows the panel.
    void Show();
    void Close();
    void UpdateValues();
    /// The unlocking wave of the purchase from saved level `level`: past the list's end its last
    /// entry; none when the list is empty.
    static std::optional<int> GetMinWave(const World& world, int level);
    bool CanUpgrade();
    /// Buys the next level when it can be bought.
    void Upgrade();
    bool IsShown() const { return gameObject().activeInHierarchy(); }
};

}  // namespace qm
