#pragma once
// Closes a popup with its animation: the trigger "Close" plays the closing state, the close sound
// plays, and the popup is hidden timeToWait seconds (scaled) later. Without an animator the popup
// is hidden at once. A second Close while one is under way is ignored, so the tutorial step that
// closing the upgrade menu schedules is scheduled once.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace qm {

class Animator;

class ClosePopup : public ComponentOf<ClosePopup> {
public:
    /// The animator of the popup's own object, found on its first frame.
    Handle<Animator> anim;
    float timeToWait = 0.5f;
    bool isSideMenu = false;

    template <typename V>
    static void Fields(V& v) {
        v.Value("timeToWait", &ClosePopup::timeToWait);
        v.Value("isSideMenu", &ClosePopup::isSideMenu);
        v.Require([](const ClosePopup& p) { return p.timeToWait >= 0; }, "ClosePopup: timeToWait must not be negative");
    }

    void Start() override;
    void OnEnable() override { closing_ = false; }
    void Close();
    bool IsClosing() const { return closing_; }

private:
    Routine CloseWindow();
    bool closing_ = false;
};

}  // namespace qm
