#pragma once
// The purchase service's confirmation dialog, drawn as scene objects so that a player (or the
// driver) taps its buttons: it shows while the service asks the player to confirm a purchase, with
// the pack and the price, and it hides again once the player has answered. Modal: its backdrop
// takes every press meant for what lies below.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/PurchaseTypes.h"

#include <optional>

namespace qm {

class Button;
class Label;
class PurchaseService;

class PurchaseDialog : public ComponentOf<PurchaseDialog> {
public:

    ObjectRef dialog;
    Handle<Label> textProduct;
    Handle<Label> textPrice;
    Handle<Button> buttonConfirm;
    Handle<Button> buttonCancel;

    template <typename V>
    static void Fields(V& v) {
        v.Link("dialog", &PurchaseDialog::dialog);
        v.Link("textProduct", &PurchaseDialog::textProduct);
        v.Link("textPrice", &PurchaseDialog::textPrice);
        v.Link("buttonConfirm", &PurchaseDialog::buttonConfirm);
        v.Link("buttonCancel", &PurchaseDialog::buttonCancel);
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Confirm();
    void Cancel();

    bool Shown() const;
    /// The prompt the dialog shows; nothing while hidden.
    const std::optional<PurchasePrompt>& Shows() const { return shown_; }

private:
    PurchaseService* Service() const;
    void Answer(bool buy);
    void Show(const std::optional<PurchasePrompt>& prompt);

    std::optional<PurchasePrompt> shown_;
};

}  // namespace qm
