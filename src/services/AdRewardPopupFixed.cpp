/*
 * Shows the base reward in a single label, with no multiplier applied.
 */
#include "services/AdRewardPopupFixed.h"

#include "battle/Misc.h"

#include "engine/Label.h"

namespace qm {

void AdRewardPopupFixed::FillTexts() {
    if (Label* label = textAmount.Get()) label->SetText(Misc::toMoney(reward, false));
}

}  // namespace qm
