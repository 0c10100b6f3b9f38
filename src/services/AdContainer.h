#pragma once
// Between waves, draws one ad offer at random and opens its popup; pays the offer once its video has
// been watched. The draw and the amounts come from the ad controller's own random source.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <vector>

namespace qm {

class AdOfferPopup;
class AdRewardPopup;
class AdRewardPopupFixed;
class Random;

class AdContainer final : public ComponentOf<AdContainer> {
public:
    /// Each candidate kind enters the draw this many times.
    static constexpr int kCandidateWeight = 5;

    Handle<AdRewardPopup> rewardGem;
    Handle<AdRewardPopup> rewardCoin;
    Handle<AdRewardPopupFixed> rewardFixedFix;
    Handle<AdRewardPopupFixed> rewardFixedGems;
    Handle<AdRewardPopupFixed> rewardFixedCoins;

    template <typename V>
    static void Fields(V& v) {
        v.Link("rewardGem", &AdContainer::rewardGem);
        v.Link("rewardCoin", &AdContainer::rewardCoin);
        v.Link("rewardFixedFix", &AdContainer::rewardFixedFix);
        v.Link("rewardFixedGems", &AdContainer::rewardFixedGems);
        v.Link("rewardFixedCoins", &AdContainer::rewardFixedCoins);
    }
    std::string rewardType;
    float amount = 0;

    /// What the draw looks at.
    struct DrawInput {
        int wave = 0;
        bool gemsShow = false;
        bool goldShow = false;
        bool refillShow = false;
        /// The towers' ammunition is below half, or the wall's health is.
        bool needsFix = false;
        std::vector<float> gold;
    };
    struct Offer {
        std::string rewardType;  ///< empty: none
        float amount = 0;
    };
    /// The candidate list of a draw, each kind kCandidateWeight times.
    static std::vector<std::string> Candidates(const DrawInput& input);
    /// One draw; "fix" keeps `previousAmount`. No coin offer without wave gold values.
    static Offer Draw(const DrawInput& input, float previousAmount, Random& random);

    void ShowAd();
    void GetRandomAd();
    void ClaimReward();
    void Close();

    /// The five popups in the order rewardGem, rewardCoin, rewardFixedFix, rewardFixedGems, rewardFixedCoins.
    std::vector<AdOfferPopup*> Popups() const;
    /// The popup shown now, or null.
    AdOfferPopup* OpenPopup() const;

private:
    /// Shows the popup of the offer drawn last and hides the others.
    void ShowDrawn();
    /// A drawn offer waits its turn on the popup stack.
    bool OfferWaiting() const;
    DrawInput CurrentInput() const;
    void Pay(const std::string& currency, float value) const;
};

}  // namespace qm
