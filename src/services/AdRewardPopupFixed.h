#pragma once
// An offer popup without a pointer: it shows its reward in the money format.

#include "services/AdOfferPopup.h"

namespace qm {

class Label;

class AdRewardPopupFixed final : public ComponentOf<AdRewardPopupFixed, AdOfferPopup> {
public:
    Handle<Label> textAmount;

protected:
    void FillTexts() override;
};

}  // namespace qm
