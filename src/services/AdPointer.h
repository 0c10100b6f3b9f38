#pragma once
// The moving pointer of an offer popup: it sweeps to and fro over the popup's zones and holds the
// multiplier of the zone under it. Stopping it keeps that multiplier. It moves on real time, so its
// pace does not follow the game speed.

#include "engine/FieldTable.h"
#include "engine/Component.h"

#include <vector>

namespace qm {

class AdPointer final : public ComponentOf<AdPointer> {
public:
    float multiplier = 1;
    /// The zones' multipliers, left to right; the popup hands over its own.
    std::vector<float> zones;
    /// The pointer's travel across all zones, in canvas units, centred on its parent.
    float width = 500;
    /// Seconds for one sweep from one end to the other.
    float sweepSeconds = 1.2f;

    template <typename V>
    static void Fields(V& v) {
        v.Value("width", &AdPointer::width);
        v.Value("sweepSeconds", &AdPointer::sweepSeconds);
        v.Require([](const AdPointer& p) { return p.sweepSeconds > 0; }, "\"sweepSeconds\" must be above 0");
    }

    void StartAnimation() { playing_ = true; }
    void StopAnimation() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    void SetMultiplier(float m) { multiplier = m; }
    float GetMultiplier() const { return multiplier; }

    /// Moves the pointer to `position` (0 left end, 1 right end) and takes that zone's multiplier.
    void MoveTo(float position);
    float position() const { return position_; }

    void Update() override;

private:
    bool playing_ = false;
    float phase_ = 0;  // 0 … 2: out and back
    float position_ = 0;
};

}  // namespace qm
