/*
 * Fills and opens the popup that presents a new tower level. SetupTower does the work at once, and
 * AnnounceTower queues the same call on the popup stack. The caller supplies the gun and storage
 * figures; the popup only formats them and picks the tower pictures from the level.
 */
#include "progression/UpgradeTowerPopup.h"

#include "battle/Game.h"
#include "progression/UpgradeHooks.h"
#include "ui/Localization.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PopupStack.h"
#include "engine/RichText.h"

#include <algorithm>
#include <string>

namespace qm {

namespace {

void SetText(const Handle<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

void Show(const ObjectRef& o, bool shown) {
    if (SceneObject* object = o.Get()) object->SetActive(shown);
}

}  // namespace

// Gives null both when the controller names no object and when that object has no such component,
// so callers must test the result.
UpgradeTowerPopup* UpgradeTowerPopup::Of(const Game& game) {
    SceneObject* o = game.towerUpgrade.Get();
    return o ? o->GetComponent<UpgradeTowerPopup>() : nullptr;
}

void UpgradeTowerPopup::SetupTower(int newLevel, int gunsOld, int gunsNew, int storageOld, int storageNew) {
    level_ = newLevel;
    gameObject().SetActive(true);
    UpgradeHooks::PlayPopupOpenSound(world());
    SetText(towerLevel, std::to_string(newLevel));
    SetText(textTitle, RichText::Bouncing(Tr("Level up")));

    // Both information groups are switched on each time with their level badges hidden, whatever
    // state they were left in.
    Show(info1, true);
    SetText(info1Title, Tr("Guns"));
    SetText(info1PrevStats, TrFormat("{0} guns", {std::to_string(gunsOld)}));
    SetText(info1NewStats, TrFormat("{0} guns", {std::to_string(gunsNew)}));
    Show(info1LvlBadge, false);

    Show(info2, true);
    SetText(info2Title, Tr("Storage"));
    SetText(info2PrevStats, TrFormat("{0} ammo", {std::to_string(storageOld)}));
    SetText(info2NewStats, TrFormat("{0} ammo", {std::to_string(storageNew)}));
    Show(info2LvlBadge, false);

    // Two towers of the previous level merge into one of the new level; past the last pictures the
    // last two stand in. A list too short for that leaves the pictures as they are.
    const int k = std::min(newLevel - 1, static_cast<int>(towers.size()) - 1);
    // With 4 pictures, level 3 gives k = 2: elements 1 and 2 are shown. Level 9 is held at k = 3,
    // showing elements 2 and 3. Level 1, or fewer than two pictures, gives k below 1, where there
    // is no previous picture to take.
    if (k >= 1) {
        const ImageLook& previous = towers[static_cast<size_t>(k - 1)];
        if (Image* i = curTower1.Get()) previous.ApplyTo(*i);
        if (Image* i = curTower2.Get()) previous.ApplyTo(*i);
        if (Image* i = newTower.Get()) towers[static_cast<size_t>(k)].ApplyTo(*i);
    }
}

void UpgradeTowerPopup::AnnounceTower(int newLevel, int gunsOld, int gunsNew, int storageOld, int storageNew) {
    // The request may run later, so it keeps the figures by value and reaches the popup through a
    // handle; if the popup is gone by then, nothing happens.
    PopupStack::RequestOpen(gameObject(), [=, handle = Handle<UpgradeTowerPopup>(this)] {
        if (UpgradeTowerPopup* popup = handle.Get()) popup->SetupTower(newLevel, gunsOld, gunsNew, storageOld, storageNew);
    });
}

void UpgradeTowerPopup::ClosePopup() {
    if (Animator* a = animator.Get())
        a->SetBool("Close", true);
    else
        gameObject().SetActive(false);
}

}  // namespace qm
