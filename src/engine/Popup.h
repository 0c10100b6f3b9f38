#pragma once
// A popup window: it joins its world's popup stack when it is shown and leaves it when it is hidden,
// so that whatever shows it (a menu's button, a routine, a scene action) keeps the stack true.

#include "engine/FieldTable.h"
#include "engine/Component.h"

#include <string>

namespace qm {

class SceneObject;

class Popup final : public ComponentOf<Popup> {
public:
    /// A modal popup takes every press over the screen; a card (false) lets presses beside it reach
    /// the controls around it.
    bool modal = true;
    /// The control that closes it, as a path below the popup ("Window/ButtonClose"); empty: none.
    std::string closer;

    template <typename V>
    static void Fields(V& v) {
        v.Value("modal", &Popup::modal);
        v.Value("closer", &Popup::closer);
    }

    /// The closing control when it is shown, else nullptr.
    SceneObject* Closer() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qm
