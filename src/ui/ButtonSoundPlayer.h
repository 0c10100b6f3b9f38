#pragma once
// Gives its object's button or toggle a sound: the side-menu sound when sideMenu is set, else a
// simple click.

#include "engine/FieldTable.h"
#include "engine/Component.h"

namespace qm {

class ButtonSoundPlayer final : public ComponentOf<ButtonSoundPlayer> {
public:
    bool sideMenu = false;

    template <typename V>
    static void Fields(V& v) {
        v.Value("sideMenu", &ButtonSoundPlayer::sideMenu);
    }

    void Start() override;
    void PlaySound() const;
};

}  // namespace qm
