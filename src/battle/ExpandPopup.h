#pragma once
// What the two purchase popups of the base share: a gem price in the cost label, a buy button that
// works only when the player has the gems and has not bought that number yet, and closing with the
// "Close" animation, whose end hides the popup.

#include "engine/FieldTable.h"
#include "data/SaveData.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <optional>
#include <vector>

namespace qm {

class Animator;
class Button;
class Label;

class ExpandPopup : public Component {
public:
    Handle<Animator> animator;
    Handle<Label> cost;
    Handle<Button> buttonBuy;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&ExpandPopup::animator, PanelAnimation{});
        v.Link("cost", &ExpandPopup::cost);
        v.Link("buttonBuy", &ExpandPopup::buttonBuy);
    }

    /// Shows the popup for this expansion or barricade number.
    virtual void Setup(int number) = 0;
    /// When still allowed: spend the gems and record the number as bought. In every case the
    /// expansions are refreshed and the popup closes.
    void Buy();
    void ClosePopup();

    /// The number shown can be bought now.
    bool CanBuy() const;
    /// The number shown.
    virtual int Number() const = 0;

protected:
    ExpandPopup() = default;
    ExpandPopup(const ExpandPopup&) = default;

    /// Fills the cost label and the buy button for the number now stored, and shows the popup.
    void Open();
    /// The gem price of the number shown; none when it cannot be known.
    virtual std::optional<float> Price() const = 0;
    /// The saved list of numbers bought.
    virtual NullableList<int>& Bought(SaveData& data) const = 0;
};

}  // namespace qm
