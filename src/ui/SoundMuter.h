#pragma once
// Mutes its audio sources while sound effects are switched off, each time its object is shown.

#include "engine/FieldTable.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class SoundMuter final : public ComponentOf<SoundMuter> {
public:
    std::vector<Handle<AudioSource>> audioSources;

    template <typename V>
    static void Fields(V& v) {
        v.Link("audioSources", &SoundMuter::audioSources);
    }

    void OnEnable() override;
};

}  // namespace qm
