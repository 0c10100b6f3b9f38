/*
 * Fills one shared window in three ways: a purchased upgrade, a reward, or the result of a store
 * purchase. Each setup method activates the window, switches the state groups through ShowOnly,
 * writes the labels, and then shows or hides the info blocks, so nothing from the previous use
 * remains visible. SetupReward also changes the balance through Game, while ShowCredited only
 * displays. Those two share the reward rows and therefore both set their heights.
 */
#include "progression/UpgradePopup.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "ui/Localization.h"
#include "ui/TextFormat.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"
#include "engine/Log.h"
#include "engine/RichText.h"

#include <cmath>

namespace qm {
namespace {

void Show(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void Write(const Handle<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

// Groups are matched by address, so pass the member itself: a copy of the reference would match
// none and hide all four. Passing {} does exactly that, and callers then turn on the rows they
// want.
void UpgradePopup::ShowOnly(const ObjectRef& state) {
    for (const ObjectRef* group : {&stateTower, &stateUpgrade, &stateRewardCoin, &stateRewardGem})
        Show(*group, group == &state && state);
}

void UpgradePopup::SetupUpgrade(int newLevel, const std::string& icon, const std::string& title,
                                const std::string& oldStat, const std::string& newStat) {
    gameObject().SetActive(true);
    ShowOnly(stateUpgrade);
    // An empty name keeps the sprite of the previous use.
    if (Image* i = upgradeIcon.Get(); i && !icon.empty()) i->sprite = icon;
    Write(textTitle, RichText::Bouncing(Tr("Upgrade")));
    Show(info1, true);
    Write(info1Title, title);
    Write(info1PrevStats, oldStat);
    Write(info1NewStats, newStat);
    Show(info1LvlBadge, true);
    Write(info1LvlBadgeText, TrFormat("Lvl {0}", {std::to_string(newLevel)}));
    // Only the first info block is used for an upgrade; the second is switched off in case it was
    // left active.
    Show(info2, false);
}

void UpgradePopup::SetupReward(const std::string& rewardType, float amount) {
    gameObject().SetActive(true);
    ShowOnly({});
    Write(textTitle, RichText::Bouncing(Tr("Reward")));
    Game* game = world().Single<Game>();
    // A reward never takes anything away: a negative or unreadable amount from the configuration pays nothing.
    if (!(amount >= 0) || std::isinf(amount)) {
        // NaN arrives here because NaN >= 0 is false, which the negation turns into true; positive
        // infinity passes that comparison and needs the separate test. After the reset to 0, a
        // known reward type still opens its row, showing a zero amount.
        LogWarning("UpgradePopup.SetupReward: the " + rewardType + " reward " + TextFormat::Number(amount) +
                   " is not a payable amount; nothing credited");
        amount = 0;
    }
    // An earlier ShowCredited may have left the rows at 0.6 and 0.38, so a single reward is moved
    // back to 0.5. Minimum and maximum are set together, which keeps the anchor a single height.
    for (const ObjectRef* state : {&stateRewardGem, &stateRewardCoin})
        if (SceneObject* o = state->Get())
            if (UIRect* r = o->GetComponent<UIRect>()) r->anchorMin.y = r->anchorMax.y = kMiddleRow;
    if (rewardType == "coins") {
        Show(stateRewardCoin, true);
        if (game) game->RefundCoin(amount);
        Write(textRewardCoin, NumberFormat::toMoney(amount, false));
    } else if (rewardType == "gems") {
        Show(stateRewardGem, true);
        if (game) game->RefundGems(amount);
        Write(textRewardGem, NumberFormat::toMoney(amount, false));
    } else {
        // Neither reward row has been turned on at this point, so the window shows just its title.
        LogWarning("UpgradePopup.SetupReward: unknown reward type \"" + rewardType + "\"; nothing credited");
    }
    Show(info1, false);
    Show(info2, false);
}

void UpgradePopup::ShowCredited(float gems, float coins) {
    gameObject().SetActive(true);
    ShowOnly({});
    Write(textTitle, RichText::Bouncing(Tr("Purchase complete")));
    // With 50 gems and 0 coins this is false: the gem row stands at 0.5 and the coin row is hidden
    // below. With 50 and 200 the rows stand at 0.6 and 0.38.
    const bool both = gems > 0 && coins > 0;
    // Both amounts: the gems above the coins; one: in the middle, where a reward shows.
    const std::pair<const ObjectRef*, float> rows[] = {{&stateRewardGem, both ? kUpperRow : kMiddleRow},
                                                       {&stateRewardCoin, both ? kLowerRow : kMiddleRow}};
    for (const auto& [state, y] : rows)
        if (SceneObject* o = state->Get())
            if (UIRect* r = o->GetComponent<UIRect>()) r->anchorMin.y = r->anchorMax.y = y;
    Show(stateRewardGem, gems > 0);
    Write(textRewardGem, NumberFormat::toMoney(gems, false));
    Show(stateRewardCoin, coins > 0);
    Write(textRewardCoin, NumberFormat::toMoney(coins, false));
    Show(info1, false);
    Show(info2, false);
}

void UpgradePopup::Close() {
    // With an animator the window stays active when this returns, so ShownState can still name a
    // group.
    if (Animator* a = animator.Get())
        a->SetTrigger("Close");
    else
        gameObject().SetActive(false);
}

std::string UpgradePopup::ShownState() const {
    // The first active group in this order wins: when ShowCredited shows both currencies, the
    // answer is "rewardCoin". It looks at each group's own flag, not at whether the window itself
    // is visible.
    const std::pair<const ObjectRef*, const char*> states[] = {
        {&stateTower, "tower"}, {&stateUpgrade, "upgrade"}, {&stateRewardCoin, "rewardCoin"}, {&stateRewardGem, "rewardGem"}};
    for (const auto& [group, name] : states)
        if (const SceneObject* o = group->Get(); o && o->activeSelf()) return name;
    return {};
}

}  // namespace qm
