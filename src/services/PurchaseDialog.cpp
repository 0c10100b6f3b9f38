/*
 * Polls the purchase service each frame and mirrors its pending prompt in the dialog's labels and
 * visibility. Update compares that prompt with shown_, the copy last drawn, and calls Show when
 * they differ. Confirm and Cancel both go through Answer, which passes the choice to the service
 * and clears shown_. Without a data manager or a service the prompt counts as absent, so the
 * dialog hides.
 */
#include "services/PurchaseDialog.h"

#include "state/DataManager.h"
#include "data/Localization.h"

#include "engine/Label.h"
#include "engine/PurchaseService.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

void PurchaseDialog::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
    if (dialog) dialog->SetActive(false);
}

void PurchaseDialog::OnDestroy() {
    world().UnregisterSingle(this);
}

PurchaseService* PurchaseDialog::Service() const {
    const DataManager* dm = world().Single<DataManager>();
    return dm ? dm->services().purchases : nullptr;
}

void PurchaseDialog::Update() {
    const PurchaseService* service = Service();
    const std::optional<PurchasePrompt> prompt = service ? service->PendingPrompt() : std::nullopt;
    // Two empty prompts are the same. If just one is empty, the first test already fails, so
    // shown_ is dereferenced only when it has a value.
    const bool same = prompt.has_value() == shown_.has_value() &&
                      (!prompt || (prompt->productId == shown_->productId &&
                                   prompt->localizedPriceString == shown_->localizedPriceString));
    if (!same) Show(prompt);
}

void PurchaseDialog::Show(const std::optional<PurchasePrompt>& prompt) {
    shown_ = prompt;
    if (prompt) {
        // The pack's own title where the configuration has one, as the store lists its products.
        std::string title = prompt->productId;
        if (const DataManager* dm = world().Single<DataManager>())
            if (const InApps* pack = dm->gm.FindInApp(prompt->productId); pack && !pack->title.empty())
                title = Tr(pack->title);
        if (textProduct) textProduct->SetText(title);
        if (textPrice) textPrice->SetText(prompt->localizedPriceString);
    }
    if (dialog) dialog->SetActive(prompt.has_value());
}

bool PurchaseDialog::Shown() const { return dialog && dialog->activeInHierarchy(); }

void PurchaseDialog::Answer(bool buy) {
    // Answering clears shown_, so a second tap before the next prompt does nothing.
    if (!shown_) return;
    if (PurchaseService* service = Service()) service->AnswerPrompt(buy);
    Show(std::nullopt);
}

void PurchaseDialog::Confirm() { Answer(true); }

void PurchaseDialog::Cancel() { Answer(false); }

}  // namespace qm
