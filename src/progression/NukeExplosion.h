#pragma once
// The look of one nuke blast: its flash swells to the blast's reach and fades, then the blast
// removes itself. The flash is the sprite of the blast's own object; a particle burst may sit on a
// child.

#include "engine/FieldTable.h"
#include "engine/Component.h"

namespace qm {

class NukeExplosion : public ComponentOf<NukeExplosion> {
public:
    float lifetime = 0.8f;   ///< seconds of game time
    float startScale = 0.2f;
    float endScale = 1;

    template <typename V>
    static void Fields(V& v) {
        v.Value("lifetime", &NukeExplosion::lifetime);
        v.Value("startScale", &NukeExplosion::startScale);
        v.Value("endScale", &NukeExplosion::endScale);
        v.Require([](const NukeExplosion& e) { return e.lifetime > 0; }, "NukeExplosion: lifetime must be above 0");
    }

    void OnEnable() override;
    void Update() override;

    float elapsed() const { return elapsed_; }

private:
    void Show(float progress);
    float elapsed_ = 0;
    float alpha_ = -1;  ///< the sprite's own opacity, read on first use
};

}  // namespace qm
