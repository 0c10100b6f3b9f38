#pragma once
// The one seedable random source behind every draw in the game.

#include <cstdint>

namespace qm {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform in [min, max]; either end may come out.
    float Range(float min, float max);
    /// Uniform in [min, max); the upper bound never comes out. Returns min when max <= min.
    int Range(int min, int max);

private:
    uint64_t state_[4]{};
};

/// The process-wide source. Seeded by the driver's --seed.
Random& GlobalRandom();

}  // namespace qm
