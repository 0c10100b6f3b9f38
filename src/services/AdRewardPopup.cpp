#include "services/AdRewardPopup.h"

#include "battle/NumberFormat.h"
#include "data/TextFormat.h"
#include "services/AdPointer.h"

#include "engine/Label.h"
#include "data/Localization.h"

namespace qm {

void AdRewardPopup::FillTexts() {
    // The gem offer's labels keep the texts the scene gives them.
    if (rewardType != "coins" && rewardType != "fix") return;
    for (size_t i = 0; i < texts.size() && i < multipliers.size(); ++i) {
        Label* label = texts[i].Get();
        if (!label) continue;
        const float value = reward * multipliers[i];
        label->SetText(rewardType == "coins" ? NumberFormat::toMoney(value, false)
                                             : TrFormat("+{0}%", {TrNumber(value)}));
    }
}

void AdRewardPopup::OnShown() {
    if (AdPointer* p = pointer.Get()) {
        p->zones = multipliers;
        p->StartAnimation();
    }
}

void AdRewardPopup::OnAccepted() {
    // The multiplier under the pointer at the press is the one paid.
    if (AdPointer* p = pointer.Get()) p->StopAnimation();
}

}  // namespace qm
