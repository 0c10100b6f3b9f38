#pragma once
// An offer popup with a moving pointer: the reward is multiplied by the zone the pointer stands on
// when the player presses watch. Label i shows the reward times multiplier i.

#include "services/AdOfferPopup.h"

#include <vector>

namespace qm {

class AdPointer;
class Label;

class AdRewardPopup final : public ComponentOf<AdRewardPopup, AdOfferPopup> {
public:
    Handle<AdPointer> pointer;
    std::vector<float> multipliers;
    std::vector<Handle<Label>> texts;

protected:
    void FillTexts() override;
    void OnShown() override;
    void OnAccepted() override;
};

}  // namespace qm
