#pragma once
// A label that shows the wave counter each time it is shown: the waves cleared on this map, or with
// nextWave the number of the coming (or running) wave.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Label;

class WaveSetter : public ComponentOf<WaveSetter> {
public:
    /// The label written; the one on this object when not set.
    Handle<Label> waveText;
    bool nextWave = false;
    /// The text written, "{0}" standing for the number: "Wave {0}" keeps a banner's caption and
    /// number one centred text.
    std::string format = "{0}";

    template <typename V>
    static void Fields(V& v) {
        v.Link("waveText", &WaveSetter::waveText);
        v.Value("nextWave", &WaveSetter::nextWave);
        v.Value("format", &WaveSetter::format);
    }

    void Awake() override;
    void OnEnable() override;
};

}  // namespace qm
