#pragma once
// Mutes one audio source while sound effects are switched off, each time its object is shown.

#include "engine/FieldTable.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class CheckSound final : public ComponentOf<CheckSound> {
public:
    Handle<AudioSource> audioSource;

    template <typename V>
    static void Fields(V& v) {
        v.Link("audioSource", &CheckSound::audioSource);
    }

    void OnEnable() override;
};

}  // namespace qm
