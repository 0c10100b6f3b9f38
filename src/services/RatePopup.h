#pragma once
// The rating prompt: Rate opens the app's store page, the close button only closes. Either way the
// panel plays its closing animation, whose end hides it.

#include "engine/FieldTable.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class RatePopup final : public ComponentOf<RatePopup> {
public:
    static constexpr const char* kStorePrefix = "market://details?id=";

    Handle<Animator> animator;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&RatePopup::animator, PanelAnimation{});
    }
    /// The prompt is on its way (waiting its delay or its turn): later saves ask nothing more.
    bool asked = false;

    /// Shows the prompt; from now on the saved state says the player was asked.
    void Show();
    void ClosePopup();
    void Rate();
    /// The store page for a store identifier; empty for an empty identifier.
    static std::string StoreUrl(const std::string& marketId);

private:
    void Close();
};

}  // namespace qm
