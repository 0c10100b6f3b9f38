#pragma once
// A toggle for one audio switch: on means muted. modifySound picks sound effects, else music.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Toggle.h"

namespace qm {

class AudioSettingsToggle final : public ComponentOf<AudioSettingsToggle> {
public:
    bool modifySound = false;

    template <typename V>
    static void Fields(V& v) {
        v.Value("modifySound", &AudioSettingsToggle::modifySound);
    }
    Handle<Toggle> toggle;

    void Start() override;
    void Modify(bool allow);
};

}  // namespace qm
