#pragma once
// An offer popup without a pointer: it shows its reward in the money format.

#include "engine/FieldTable.h"
#include "services/AdOfferPopup.h"

namespace qm {

class Label;

class AdRewardPopupFixed final : public ComponentOf<AdRewardPopupFixed, AdOfferPopup> {
public:
    Handle<Label> textAmount;

    template <typename V>
    static void Fields(V& v) {
        AdOfferPopup::Fields(v);
        v.Link("textAmount", &AdRewardPopupFixed::textAmount);
    }

protected:
    void FillTexts() override;
};

}  // namespace qm
