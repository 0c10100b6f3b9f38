#pragma once
// The level-up popup: two towers of the previous level merge into one of the new level, with what
// the new level brings in guns and ammunition storage. Shown after a bought start level and after a
// merge that reaches a level never reached before.

#include "engine/FieldTable.h"
#include "engine/ImageLook.h"

#include "progression/InfoPanel.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class Animator;
class Game;
class Image;
class Label;

class UpgradeTowerPopup : public ComponentOf<UpgradeTowerPopup> {
public:
    Handle<Label> textTitle;
    InfoPanel info1;
    InfoPanel info2;
    Handle<Label> towerLevel;
    /// The picture of tower level m is element m - 1.
    std::vector<ImageLook> towers;
    Handle<Image> curTower1;
    Handle<Image> curTower2;
    Handle<Image> newTower;
    Handle<Animator> animator;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&UpgradeTowerPopup::animator, PanelAnimation{0.2f, false, false, true});
        v.Link("textTitle", &UpgradeTowerPopup::textTitle);
        v.Group("info1", &UpgradeTowerPopup::info1);
        v.Group("info2", &UpgradeTowerPopup::info2);
        v.Link("towerLevel", &UpgradeTowerPopup::towerLevel);
        v.Value("towers", &UpgradeTowerPopup::towers);
        v.Link("curTower1", &UpgradeTowerPopup::curTower1);
        v.Link("curTower2", &UpgradeTowerPopup::curTower2);
        v.Link("newTower", &UpgradeTowerPopup::newTower);
    }

    /// The popup the controller names, if it is one.
    static UpgradeTowerPopup* Of(const Game& game);

    /// Shows the level-up now (the player bought the level in a popup of his own).
    void SetupTower(int newLevel, int gunsOld, int gunsNew, int storageOld, int storageNew);
    /// The level-up of a merge: it opens by itself, in its turn on the popup stack.
    void AnnounceTower(int newLevel, int gunsOld, int gunsNew, int storageOld, int storageNew);
    void ClosePopup();

    /// The level last shown.
    int level() const { return level_; }

private:
    int level_ = 0;
};

}  // namespace qm
