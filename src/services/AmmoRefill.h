#pragma once
// The small in-battle offer: for one gem, every tower gets a random share (30 to 60 %) of its
// ammunition capacity. The ammunition monitor opens and closes it; it closes itself when the player
// can no longer pay. One purchase per showing. A card on the popup stack: while a modal popup is
// shown it waits for it to close.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Animator;
class Label;

class AmmoRefill final : public ComponentOf<AmmoRefill> {
public:
    static constexpr float kPercentMin = 30;
    static constexpr float kPercentMax = 60;
    static constexpr float kPrice = 1;

    Handle<Label> textPercentRefill;
    int percentRefill = 0;
    Handle<Animator> animator;
    /// The buy button, for the state dump.
    ObjectRef buyButton;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&AmmoRefill::animator, PanelAnimation{0.25f, true, true});
        v.Link("textPercentRefill", &AmmoRefill::textPercentRefill);
        v.Link("buyButton", &AmmoRefill::buyButton);
    }

    void Open();
    void Close();
    void Refill();
    void CloseIfNoGems();
    /// Shown and not closing.
    bool IsShown() const;

private:
    /// The refill setting is on and the player can pay.
    bool MayOpen() const;
    void Show();

    bool closing_ = false;
};

}  // namespace qm
