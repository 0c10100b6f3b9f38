/*
 * Fills one store cell from a pack record and passes its buy press on to the Purchaser. The parts
 * are looked up by paths below the cell, then Setup stores the pack and writes picture, texts and
 * badge. Buy uses the stored pack, so it does nothing until Setup has run.
 */
#include "services/CellInApp.h"
#include "engine/World.h"

#include "services/Purchaser.h"
#include "ui/Localization.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"

#include <array>
#include <string_view>

namespace qm {

namespace {

// Keeps a part that is already set, so repeated calls cost little; an empty path or a missing
// object leaves the handle as it was.
template <typename T>
void FindPart(Handle<T>& out, const SceneObject& cell, const std::string& path) {
    if (out || path.empty()) return;
    if (SceneObject* o = cell.Find(path)) out.Reset(o->GetComponent<T>());
}

}  // namespace

void CellInApp::Awake() { FindParts(); }

void CellInApp::FindParts() {
    const SceneObject& cell = gameObject();
    FindPart(textCost, cell, textCostPath);
    FindPart(textOffer, cell, textOfferPath);
    FindPart(textGives, cell, textGivesPath);
    FindPart(textBadge, cell, textBadgePath);
    FindPart(icon, cell, iconPath);
    FindPart(buttonBuy, cell, buttonBuyPath);
    // The badge is a whole object, not a component, so FindPart does not fit it.
    if (!badgeObj && !badgePath.empty()) badgeObj.Reset(cell.Find(badgePath));
}

size_t CellInApp::IconIndex(const std::string& key) {
    static constexpr std::array<std::string_view, kPictureCount> kKeys{
        "inapp_coins_1", "inapp_coins_2", "inapp_coins_3", "inapp_diamonds_1", "inapp_diamonds_2", "inapp_diamonds_3"};
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (key == kKeys[i]) return i;
    return 0;
}

void CellInApp::Setup(const InApps& pack, const std::string& cost) {
    // Looked up again here so that Setup does not depend on Awake having run.
    FindParts();
    inApp = pack;
    const size_t index = IconIndex(pack.icon);
    // The bounds check covers a cell with no pictures listed, which keeps the image it has.
    if (Image* image = icon.Get(); image && index < icons.size()) {
        image->sprite = icons[index].sprite;
        image->color = icons[index].color;
        image->shape = icons[index].shape;
    }
    if (textCost) textCost->SetText(cost);
    if (textOffer) textOffer->SetText(Tr(pack.title));
    if (textGives) textGives->SetText(GivesText(pack));
    if (badgeObj) badgeObj->SetActive(!pack.badge.empty());
    if (!pack.badge.empty() && textBadge) textBadge->SetText(Tr(pack.badge));
}

// Gems 50 and gold 0 give "50 gems"; a pack with neither falls through to "0 gems".
std::string CellInApp::GivesText(const InApps& pack) {
    const std::string gems = std::to_string(pack.gems), coins = std::to_string(pack.gold);
    if (pack.gems > 0 && pack.gold > 0) return TrFormat("{0} gems + {1} coins", {gems, coins});
    if (pack.gold > 0) return TrFormat("{0} coins", {coins});
    return TrFormat("{0} gems", {gems});
}

void CellInApp::Buy() {
    if (inApp && world().Single<Purchaser>()) world().Single<Purchaser>()->BuyConsumable(inApp->id);
}

}  // namespace qm
