#pragma once
// On its first frame gives the main camera the whole screen as its viewport. A phone's notch is the
// platform's matter; on the desktop the canvas stays letterboxed as the window fits it.

#include "engine/Component.h"

namespace qm {

class NotchSupport : public ComponentOf<NotchSupport> {
public:
    void Start() override { FixViewPort(); }
    void FixViewPort();
};

}  // namespace qm
