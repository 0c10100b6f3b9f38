#pragma once
// An offer popup with a moving pointer: the reward is multiplied by the zone the pointer stands on
// when the player presses watch. Label i shows the reward times multiplier i.

#include "engine/FieldTable.h"
#include "services/AdOfferPopup.h"

#include <algorithm>
#include <vector>

namespace qm {

class AdPointer;
class Label;

class AdRewardPopup final : public ComponentOf<AdRewardPopup, AdOfferPopup> {
public:
    Handle<AdPointer> pointer;
    std::vector<float> multipliers;
    std::vector<Handle<Label>> texts;

    template <typename V>
    static void Fields(V& v) {
        AdOfferPopup::Fields(v);
        v.Link("pointer", &AdRewardPopup::pointer);
        v.Value("multipliers", &AdRewardPopup::multipliers);
        v.Link("texts", &AdRewardPopup::texts);
        v.Require([](const AdRewardPopup& p) { return !p.multipliers.empty(); }, "a pointer popup needs its zones' \"multipliers\"");
        v.Require([](const AdRewardPopup& p) { return std::all_of(p.multipliers.begin(), p.multipliers.end(), [](float m) { return m > 0; }); }, "every multiplier must be above 0");
    }

protected:
    void FillTexts() override;
    void OnShown() override;
    void OnAccepted() override;
};

}  // namespace qm
