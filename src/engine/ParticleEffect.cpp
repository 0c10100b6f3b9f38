/*
 * Keeps no state per particle: Update only advances a clock, and Particles derives each position,
 * colour and size from that clock and a hash of the seed and play count. Asking again within a
 * frame therefore changes nothing. Enabling can start a burst, and disabling ends it.
 */
#include "engine/ParticleEffect.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// splitmix64: a fixed, well-mixed hash so the same seed gives the same burst everywhere.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Unit(uint64_t h) { return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24); }  // [0, 1)

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0;
    ++plays_;
}

void ParticleEffect::Stop() {
    playing_ = false;
    elapsed_ = 0;
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

void ParticleEffect::Update() {
    if (!playing_) return;
    elapsed_ += time().deltaTime;
    if (elapsed_ >= lifetime) playing_ = false;
}

std::vector<ParticleEffect::Particle> ParticleEffect::Particles() const {
    std::vector<Particle> out;
    if (!isPlaying() || lifetime <= 0) return out;
    const float t = elapsed_;
    const float life = t / lifetime;
    const Vec2 origin = gameObject().Position2D();
    // Seed and play count fill separate halves of the input, so no two pairs of them start from
    // the same number.
    const uint64_t base = Mix((uint64_t{seed} << 32) | plays_);
    // A negative count would otherwise turn into a huge size_t.
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Each particle uses two neighbouring inputs, one for angle and one for speed: particle 3
        // takes base + 6 and base + 7.
        const uint64_t h1 = Mix(base + 2 * static_cast<uint64_t>(i));
        const uint64_t h2 = Mix(base + 2 * static_cast<uint64_t>(i) + 1);
        // A direction of 90 with a spreadAngle of 60 gives angles from 60 up to 120 degrees.
        const float angle = (direction + (Unit(h1) - 0.5f) * spreadAngle) * kDeg2Rad;
        const float v = speed * (1 - speedSpread * Unit(h2));
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        Particle p;
        p.position = origin + dir * (v * t) + Vec2{0, -0.5f * gravity * t * t};
        p.color = Lerp(color, endColor, life);
        p.size = size + (endSize - size) * life;
        out.push_back(p);
    }
    return out;
}

}  // namespace qm
