#pragma once
// Mutes its audio sources while sound effects are switched off, each time its object is shown.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class SoundMuter final : public ComponentOf<SoundMuter> {
public:
    std::vector<Handle<AudioSource>> audioSources;

    void OnEnable() override;
};

}  // namespace qm
