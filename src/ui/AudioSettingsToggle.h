#pragma once
// A toggle for one audio switch: on means muted. modifySound picks sound effects, else music.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Toggle.h"

namespace qm {

class AudioSettingsToggle final : public ComponentOf<AudioSettingsToggle> {
public:
    bool modifySound = false;
    Handle<Toggle> toggle;

    void Start() override;
    void Modify(bool allow);
};

}  // namespace qm
