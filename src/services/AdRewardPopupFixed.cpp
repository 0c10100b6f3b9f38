/*
 * Fills the amount label with the unmultiplied reward; an unlinked label is skipped.
 */
#include "services/AdRewardPopupFixed.h"

#include "battle/NumberFormat.h"

#include "engine/Label.h"

namespace qm {

void AdRewardPopupFixed::FillTexts() {
    if (Label* label = textAmount.Get()) label->SetText(NumberFormat::toMoney(reward, false));
}

}  // namespace qm
