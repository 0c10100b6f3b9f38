#pragma once
// A burst of particles (the merge sparkle, a hit puff). The burst is a pure function of the time
// since Play, advanced in scaled game time, and every particle's direction and speed come from a
// hash of the effect's seed, not from the game's random source: both front ends show the same
// burst, and effects never shift the game's random draws.

#include "engine/FieldTable.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

#include <cstdint>
#include <vector>

namespace qm {

class ParticleEffect final : public ComponentOf<ParticleEffect, Renderer> {
public:
    struct Particle {
        Vec2 position{};  ///< world
        Color color{};
        float size = 0;  ///< world units across
    };

    int count = 24;
    Color color = Color::White();
    Color endColor{1, 1, 1, 0};  ///< the colour at the end of a particle's life
    float speed = 3;             ///< world units per second
    float speedSpread = 0.5f;    ///< particles fly at speed x (1 - spread .. 1)
    float lifetime = 0.8f;       ///< seconds of scaled time
    float size = 0.15f;
    float endSize = 0.05f;
    float gravity = 0;        ///< world units per second squared, pulling down
    float direction = 90;     ///< degrees; the middle of the spread
    float spreadAngle = 360;  ///< degrees of the fan, 360 for all round
    bool playOnEnable = true;
    uint32_t seed = 1;

    template <typename V>
    static void Fields(V& v) {
        v.Value("count", &ParticleEffect::count);
        v.Value("color", &ParticleEffect::color);
        v.Value("endColor", &ParticleEffect::endColor);
        v.Value("speed", &ParticleEffect::speed);
        v.Value("speedSpread", &ParticleEffect::speedSpread);
        v.Value("lifetime", &ParticleEffect::lifetime);
        v.Value("size", &ParticleEffect::size);
        v.Value("endSize", &ParticleEffect::endSize);
        v.Value("gravity", &ParticleEffect::gravity);
        v.Value("direction", &ParticleEffect::direction);
        v.Value("spreadAngle", &ParticleEffect::spreadAngle);
        v.Value("playOnEnable", &ParticleEffect::playOnEnable);
        v.Value("seed", &ParticleEffect::seed);
        v.Value("sortingOrder", &ParticleEffect::sortingOrder);
    }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_ && elapsed_ < lifetime; }
    float elapsed() const { return elapsed_; }
    /// The particles alive now, around the object's current position.
    std::vector<Particle> Particles() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool HasContent() const override { return isPlaying(); }

    bool playing_ = false;
    float elapsed_ = 0;
    uint32_t plays_ = 0;  // each burst looks different but repeatable
};

}  // namespace qm
