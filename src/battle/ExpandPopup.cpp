#include "battle/ExpandPopup.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/SoundCues.h"
#include "battle/NumberFormat.h"
#include "battle/WallExtend.h"
#include "battle/ClosePopup.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"

#include <algorithm>

namespace qm {

bool ExpandPopup::CanBuy() const {
    DataManager* dm = world().Single<DataManager>();
    const std::optional<float> price = Price();
    if (!dm || !price) return false;
    const NullableList<int>& bought = Bought(dm->data);
    const bool owned = bought && std::find(bought->begin(), bought->end(), Number()) != bought->end();
    return dm->data.gems >= *price && !owned;
}

void ExpandPopup::Open() {
    const std::optional<float> price = Price();
    if (cost) cost->SetText(price ? NumberFormat::toMoney(*price, false) : "-");
    if (buttonBuy) buttonBuy->SetInteractable(CanBuy());
    gameObject().SetActive(true);
}

void ExpandPopup::Buy() {
    Game* game = world().Single<Game>();
    if (game && CanBuy()) {
        NullableList<int>& bought = Bought(world().Single<DataManager>()->data);
        if (!bought) bought.emplace();
        // Recorded before the spend, so that the save the spend makes holds the purchase as well.
        bought->push_back(Number());
        game->SpendGems(*Price());
        if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayCoinsSpendSound();
    }
    if (game && game->wallExtend) game->wallExtend->Setup();
    ClosePopup();
}

void ExpandPopup::ClosePopup() {
    // The shared closer plays the side-menu sound and ignores a second press while it closes.
    if (qm::ClosePopup* closer = gameObject().GetComponent<qm::ClosePopup>()) {
        closer->Close();
        return;
    }
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);  // no closing animation to hide it
}

}  // namespace qm
