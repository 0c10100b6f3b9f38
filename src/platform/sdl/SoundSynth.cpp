/*
 * Synthesises sound clips as mono float buffers, with no audio files behind them. A name is looked
 * up in the recipe table, and the recipe's function allocates silence, adds tones and noise bursts
 * on top, runs a filter over the mix where it wants one, and scales the result to a chosen peak.
 * Layers are summed, so their order matters only around a filter, which changes just what is
 * already in the buffer. Noise comes from fixed seeds, so a clip comes out the same on each call.
 * The sine table is filled during static initialisation, so clips must not be requested from
 * another static initialiser.
 */
#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace qm {
namespace {
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

// The fraction of a sample is cut off: 0.05 s gives 2205 samples. Seconds must not be negative, as
// the cast to an unsigned size would then be undefined.
Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

// Deterministic white noise in [-1, 1].
class Noise {
public:
    // Zero is a fixed point of the shift-and-xor steps and would give the same value for ever, so
    // seed 0 becomes 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state onto 0 to 2, and the subtraction centres it on
        // zero.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass. Its single sample of memory survives a cutoff change, so a sweep can move the
// cutoff in mid-sound without a jump.
class LowPass {
public:
    explicit LowPass(float cutoff) { SetCutoff(cutoff); }
    // The share of the remaining distance to the input covered per sample: 1800 Hz gives about
    // 0.23, and higher cutoffs approach 1. The 1 Hz floor keeps it above zero, so the filter still
    // follows its input.
    void SetCutoff(float cutoff) { a_ = 1.0f - std::exp(-kTwoPi * std::max(cutoff, 1.0f) / kRate); }
    float Process(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1, y_ = 0;
};

// Resonant band-pass (constant peak gain), for formants and whooshes.
class BandPass {
public:
    BandPass(float centre, float q) { Set(centre, q); }
    // Replaces the coefficients but leaves the sample history alone, which lets callers move the
    // centre on each sample. q divides here, so it must not be zero; larger values give a narrower
    // band.
    void Set(float centre, float q) {
        // The upper clamp, 19845 Hz, stays below half the sample rate, where the formula stops
        // making sense.
        const float w = kTwoPi * std::clamp(centre, 20.0f, kRate * 0.45f) / kRate;
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older sample has to be overwritten first; the other way round, both history slots
        // would hold the newest value.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Wave { Sine, Triangle, Square, Saw };

// One cycle of a sine, read with linear interpolation: std::sin per sample made start-up slow.
constexpr int kSize = 4096;
// Has one entry more than the cycle has steps, so that interpolating from the last step can still
// read its right-hand neighbour.
const std::vector<float> table = [] {
    std::vector<float> t(kSize + 1);
    for (int i = 0; i <= kSize; ++i) t[static_cast<size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    return t;
}();

// Takes p from 0 to 1 inclusive. At p = 0.25, x is 1024 and the table gives the crest; at p = 1
// the index is held at 4095 with a fraction of 1, which lands on the extra last entry.
inline float TableSine(float p) {
    const float x = p * kSize;
    const int i = std::min(static_cast<int>(x), kSize - 1);
    const float frac = x - static_cast<float>(i);
    return table[static_cast<size_t>(i)] + (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * frac;
}

inline float Oscillate(Wave wave, float phase) {  // phase in cycles
    // Wraps the phase into one cycle: 2.75 becomes 0.75, and -0.25 also becomes 0.75 because the
    // cast rounds towards zero and the negative case adds one. The phase must fit in an int.
    const float p = phase - static_cast<float>(static_cast<int>(phase)) + (phase < 0 ? 1.0f : 0.0f);
    switch (wave) {
        case Wave::Sine: return TableSine(p);
        // Starts at +1, reaches -1 at half a cycle and climbs back. The fade-in of the callers
        // hides that it does not begin at zero.
        case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::Square: return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// Linear fade-in from 0 to 1. A length of zero means full level at once and avoids the division.
float Attack(float t, float length) { return length <= 0 ? 1.0f : std::min(1.0f, t / length); }

// A tone whose pitch glides exponentially from f0 to f1 over its length. Pitch and decay advance by
// a constant factor per sample, which keeps start-up synthesis quick.
void AddTone(Buffer& out, float start, float length, Wave wave, float f0, float f1, float gain, float tau,
             float attack = 0.002f) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    // The glide below divides by count, so a tone shorter than one sample must leave here.
    if (count == 0) return;
    // Multiplying by this factor count times takes f0 to f1. Going from 420 to 980 Hz in 0.16 s
    // spreads a ratio of 2.33 over 7056 samples. Both frequencies must be positive.
    const double glide = std::pow(double(f1) / f0, 1.0 / double(count));
    // The envelope falls to 1/e, about 37 %, every tau seconds, so tau must be above zero.
    const double fade = std::exp(-1.0 / (double(tau) * kRate));
    double f = f0, envelope = 1, phase = 0;
    // A tone that runs past the end of the buffer is cut there; the buffer does not grow.
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float t = TimeOf(k);
        // Phase is summed step by step because the frequency changes; computing it as frequency
        // times time would bend the pitch wrongly during a glide.
        phase += f / kRate;
        f *= glide;
        // A short release keeps the end of the tone from clicking.
        const float release = std::min(1.0f, (length - t) / 0.004f);
        // The whole cycles are removed while the phase is still a double, so long tones keep their
        // precision when it is narrowed to float.
        out[first + k] += gain * Oscillate(wave, static_cast<float>(phase - std::floor(phase))) *
                          static_cast<float>(envelope) * Attack(t, attack) * release;
        envelope *= fade;
    }
}

// The noise counterpart of AddTone: same envelope, attack and release, but the source is seeded
// noise through a low-pass whose cutoff glides from cutoff0 to cutoff1. Bursts with equal seeds
// share the same noise, so callers vary the seed to make them differ.
void AddNoise(Buffer& out, float start, float length, float gain, float tau, float cutoff0, float cutoff1,
              uint32_t seed) {
    Noise noise(seed);
    LowPass filter(cutoff0);
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    if (count == 0) return;
    const double sweep = std::pow(double(cutoff1) / cutoff0, 1.0 / double(count));
    const double fade = std::exp(-1.0 / (double(tau) * kRate));
    double cutoff = cutoff0, envelope = 1;
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        const float t = TimeOf(k);
        // Working out the filter coefficient needs an exponential, so it is refreshed every 32
        // samples, about 0.7 ms, while the cutoff itself advances on each sample.
        if (k % 32 == 0) filter.SetCutoff(static_cast<float>(cutoff));
        cutoff *= sweep;
        const float release = std::min(1.0f, (length - t) / 0.004f);
        out[first + k] += gain * filter.Process(noise.Next()) * static_cast<float>(envelope) * Attack(t, 0.001f) * release;
        envelope *= fade;
    }
}

void Normalise(Buffer& b, float peak) {
    float max = 0;
    for (float s : b) max = std::max(max, std::fabs(s));
    // An all-zero or empty buffer is left as it is, since the scale factor would divide by zero.
    if (max <= 0) return;
    const float k = peak / max;
    for (float& s : b) s *= k;
}

// Makers end here, so the gains they give their layers count only relative to one another; peak
// alone sets how loud the clip is. A peak of at most 1 keeps samples within [-1, 1].
Buffer Finish(Buffer b, float peak = 0.8f) {
    Normalise(b, peak);
    return b;
}

// Twelve semitones double the frequency: Note(12) is 880 Hz and Note(-12) is 220 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// --- interface ------------------------------------------------------------------------------------

Buffer Click(int variant) {
    Buffer b = Silence(0.05f);
    // Variant 0 falls from 1700 to 1200 Hz, variant 1 from 1960 to 1400. A 7 ms decay makes it a
    // tick and not a note.
    AddTone(b, 0, 0.05f, Wave::Sine, 1700.0f + 260.0f * variant, 1200.0f + 200.0f * variant, 1.0f, 0.007f);
    AddNoise(b, 0, 0.01f, 0.3f, 0.002f, 6000, 3000, 11u + static_cast<uint32_t>(variant));
    return Finish(b, 0.6f);
}

Buffer Sweep(float f0, float f1, float length, Wave wave) {
    Buffer b = Silence(length);
    AddTone(b, 0, length, wave, f0, f1, 1.0f, length * 0.6f, 0.01f);
    // The octave above is quieter and decays sooner than the main tone, so it brightens mostly the
    // start.
    AddTone(b, 0, length, Wave::Sine, f0 * 2, f1 * 2, 0.3f, length * 0.4f, 0.01f);
    return Finish(b, 0.55f);
}

Buffer Whoosh(float c0, float c1, float length, uint32_t seed) {
    Buffer b = Silence(length);
    Noise noise(seed);
    BandPass band(c0, 2.5f);
    for (size_t k = 0; k < b.size(); ++k) {
        const float t = TimeOf(k);
        // Moves the centre by equal ratios over time: from 500 to 2600 Hz, the halfway point is
        // about 1140 Hz. Length must be above zero.
        band.Set(c0 * std::pow(c1 / c0, t / length), 2.5f);
        // Half a sine, squared below, is zero at both ends, so the clip starts and stops without a
        // click and needs no separate release.
        const float env = std::sin(std::numbers::pi_v<float> * t / length);
        b[k] = band.Process(noise.Next()) * env * env;
    }
    return Finish(b, 0.5f);
}

Buffer Chime(std::initializer_list<int> notes, float spacing, float ring, Wave wave, float peak) {
    // Leaves the last note its full ring. Two notes 0.09 s apart with a ring of 0.5 s make 0.68 s.
    const float length = spacing * static_cast<float>(notes.size()) + ring;
    Buffer b = Silence(length);
    float start = 0;
    for (int n : notes) {
        const float f = Note(n);
        // Each note is held to the end of the buffer, so earlier notes overlap the later ones; the
        // decay, not the length, is what makes them fade.
        AddTone(b, start, length - start, wave, f, f, 1.0f, ring * 0.4f);
        // A quieter partial slightly sharp of the octave, fading twice as fast as the note itself.
        AddTone(b, start, length - start, Wave::Sine, f * 2.01f, f * 2.01f, 0.25f, ring * 0.2f);
        start += spacing;
    }
    return Finish(b, peak);
}

Buffer Coins(int variant) {
    // "Ka-ching": a low ping and a higher, longer one.
    Buffer b = Silence(0.45f);
    const float base = Note(14 + variant);  // B5 and C6
    AddTone(b, 0, 0.45f, Wave::Square, base, base, 0.5f, 0.05f);
    // A ratio of 1.335 is close to five semitones, a fourth above the first ping; the sine below
    // doubles it an octave higher. Start plus length comes to 0.45 s, the size of the buffer.
    AddTone(b, 0.07f, 0.38f, Wave::Square, base * 1.335f, base * 1.335f, 0.6f, 0.14f);
    AddTone(b, 0.07f, 0.38f, Wave::Sine, base * 2.67f, base * 2.67f, 0.25f, 0.1f);
    return Finish(b, 0.5f);
}

Buffer SpendCoins() {
    Buffer b = Silence(0.3f);
    AddNoise(b, 0, 0.08f, 0.6f, 0.02f, 5000, 2000, 21);
    // The two notes fall by five semitones, and both are held to the end of the clip at 0.3 s.
    AddTone(b, 0.02f, 0.28f, Wave::Square, Note(7), Note(7), 0.5f, 0.06f);
    AddTone(b, 0.1f, 0.2f, Wave::Square, Note(2), Note(2), 0.5f, 0.07f);
    return Finish(b, 0.5f);
}

Buffer SpendGems() {
    Buffer b = Silence(0.45f);
    // Three overlapping downward glides; the high triangle decays in half the time of the sines,
    // so it colours only the beginning.
    AddTone(b, 0, 0.45f, Wave::Sine, Note(27), Note(22), 0.7f, 0.12f);
    AddTone(b, 0.06f, 0.39f, Wave::Sine, Note(22), Note(15), 0.7f, 0.12f);
    AddTone(b, 0, 0.45f, Wave::Triangle, Note(34), Note(29), 0.2f, 0.06f);
    return Finish(b, 0.5f);
}

// --- buildings --------------------------------------------------------------------------------------

Buffer Thud(float f0, float f1, float length, float noiseGain, uint32_t seed) {
    Buffer b = Silence(length);
    // Decay times scale with the length, so a longer thud keeps the same shape. At 0.22 s the tone
    // has a time constant of 77 ms and the noise covers the first 110 ms.
    AddTone(b, 0, length, Wave::Sine, f0, f1, 1.0f, length * 0.35f);
    AddNoise(b, 0, length * 0.5f, noiseGain, length * 0.1f, 3000, 400, seed);
    return Finish(b, 0.75f);
}

Buffer BuildingDestroy() {
    Buffer b = Silence(0.9f);
    AddNoise(b, 0, 0.9f, 1.0f, 0.25f, 2500, 150, 31);
    AddTone(b, 0, 0.6f, Wave::Sine, 90, 35, 0.9f, 0.2f);
    // Debris: a few late cracks.
    for (int i = 0; i < 5; ++i) AddNoise(b, 0.15f + 0.11f * i, 0.05f, 0.35f, 0.012f, 4000, 1500, 40u + i);
    return Finish(b, 0.8f);
}

Buffer Refill() {
    Buffer b = Silence(0.6f);
    // Three clicks 0.12 s apart, each 150 Hz higher. The rising octave that follows starts at 0.36
    // s, where a fourth click would fall.
    for (int i = 0; i < 3; ++i) {
        AddNoise(b, 0.12f * i, 0.05f, 0.7f, 0.01f, 6000, 2500, 51u + i);
        AddTone(b, 0.12f * i, 0.08f, Wave::Square, 700.0f + 150.0f * i, 500.0f + 150.0f * i, 0.3f, 0.02f);
    }
    AddTone(b, 0.36f, 0.24f, Wave::Triangle, Note(7), Note(19), 0.6f, 0.12f);
    return Finish(b, 0.6f);
}

Buffer Defeat() {
    // A slow falling minor line over a low drone.
    Buffer b = Silence(2.2f);
    const int notes[] = {3, 0, -4, -9};
    for (int i = 0; i < 4; ++i) {
        // One octave below the listed values, giving C4, A3, F3 and C3. The notes enter 0.4 s
        // apart and sag by 2 % in pitch as they ring.
        const float f = Note(notes[i] - 12);
        AddTone(b, 0.4f * i, 2.2f - 0.4f * i, Wave::Triangle, f, f * 0.98f, 0.8f, 0.5f, 0.03f);
    }
    AddTone(b, 0, 2.2f, Wave::Saw, Note(-33), Note(-35), 0.25f, 1.2f, 0.1f);
    LowPass soft(1800);
    // Filters the finished mix, drone included. It has to come before Finish, because filtering
    // lowers the peak that Finish sets.
    for (float& s : b) s = soft.Process(s);
    return Finish(b, 0.7f);
}

// --- battle -----------------------------------------------------------------------------------------

Buffer CannonShot(int variant) {
    // Scales the boom and the start of the blast noise together: variant 2 is 16 % higher, so its
    // boom starts near 151 Hz and not 130.
    const float pitch = 1.0f + 0.08f * variant;
    Buffer b = Silence(0.35f);
    AddTone(b, 0, 0.35f, Wave::Sine, 130 * pitch, 42 * pitch, 1.0f, 0.09f);
    AddNoise(b, 0, 0.25f, 0.9f, 0.04f, 2400 * pitch, 500, 61u + static_cast<uint32_t>(variant));
    // A bright 20 ms crack marks the onset on top of the longer boom and blast.
    AddNoise(b, 0, 0.02f, 0.5f, 0.004f, 9000, 6000, 71u + static_cast<uint32_t>(variant));
    return Finish(b, 0.7f);
}

Buffer CannonHit(int variant) {
    const float pitch = 1.0f + 0.1f * variant;
    Buffer b = Silence(0.2f);
    // The noise has a 20 ms time constant against 40 ms for the tone, so the hit opens as a smack
    // and ends on the falling pitch.
    AddNoise(b, 0, 0.12f, 1.0f, 0.02f, 3500 * pitch, 900, 81u + static_cast<uint32_t>(variant));
    AddTone(b, 0, 0.2f, Wave::Triangle, 240 * pitch, 110 * pitch, 0.7f, 0.04f);
    return Finish(b, 0.65f);
}

Buffer ZombieGroan(int variant) {
    // A voiced moan: a saw at a low pitch with a slow contour and wobble, through two mouth formants.
    const float length = 1.1f + 0.15f * static_cast<float>(variant);
    // Higher variants are both longer and higher: variant 3 lasts 1.55 s at a base of 115 Hz.
    const float f0 = 82.0f + 11.0f * static_cast<float>(variant);
    Buffer b = Silence(length);
    Noise breath(91u + static_cast<uint32_t>(variant));
    BandPass formant1(520, 5), formant2(1150, 7);
    LowPass smooth(2600);
    float phase = 0;
    for (size_t k = 0; k < b.size(); ++k) {
        const float t = TimeOf(k);
        const float u = t / length;
        // The pitch factor is 1 at the start, 1.15 halfway and 0.8 at the end, so variant 0 goes
        // from 82 Hz up to about 94 and down to about 66.
        const float contour = 1.0f + 0.25f * std::sin(std::numbers::pi_v<float> * u) - 0.2f * u;
        const float wobble = 1.0f + 0.04f * std::sin(kTwoPi * (4.5f + variant) * t);
        phase += f0 * contour * wobble / kRate;
        const float voice = Oscillate(Wave::Saw, phase) + 0.15f * breath.Next();
        // The mouth opens and closes: the first formant moves.
        formant1.Set(420.0f + 260.0f * std::sin(std::numbers::pi_v<float> * u), 5);
        const float shaped = formant1.Process(voice) * 1.4f + formant2.Process(voice) * 0.6f;
        // The stretched half sine reaches zero at about 87 % of the length, and the cap holds it
        // there, so the groan dies away before the buffer ends.
        const float env = std::sin(std::numbers::pi_v<float> * std::min(1.0f, u * 1.15f));
        // tanh flattens the peaks and adds harsh overtones; the low-pass comes after it so that it
        // can take the edge off them.
        b[k] = smooth.Process(std::tanh(shaped * 2.0f)) * env;
    }
    return Finish(b, 0.7f);
}

Buffer ZombieEat(int variant) {
    // Chomps: filtered noise bursts at a chewing rate.
    Buffer b = Silence(0.8f);
    for (int i = 0; i < 4; ++i) {
        // Bites come every 0.18 s, and variant 1 starts 20 ms later. Its last bite ends at 0.70 s,
        // inside the 0.8 s buffer.
        const float start = 0.18f * i + 0.02f * variant;
        AddNoise(b, start, 0.14f, 1.0f, 0.05f, 900.0f + 150.0f * variant, 300, 101u + i + 10u * variant);
        AddTone(b, start, 0.1f, Wave::Sine, 150, 90, 0.4f, 0.03f);
    }
    return Finish(b, 0.6f);
}

Buffer ZombieExplosion(int variant) {
    Buffer b = Silence(0.9f);
    // Variant 1 opens at 2900 Hz where variant 0 opens at 3500, so it sounds duller from the
    // start.
    AddNoise(b, 0, 0.9f, 1.0f, 0.22f, 3500.0f - 600.0f * variant, 180, 121u + static_cast<uint32_t>(variant));
    AddTone(b, 0, 0.5f, Wave::Sine, 85, 30, 1.0f, 0.15f);
    // Wet splat on top.
    AddNoise(b, 0.01f, 0.12f, 0.6f, 0.03f, 1500, 600, 131u + static_cast<uint32_t>(variant));
    return Finish(b, 0.8f);
}

Buffer CallZombies() {
    // A low horn under a chorus of groans.
    Buffer b = Silence(2.0f);
    AddTone(b, 0, 2.0f, Wave::Saw, Note(-31), Note(-32), 0.5f, 1.5f, 0.25f);
    AddTone(b, 0, 2.0f, Wave::Saw, Note(-24), Note(-25), 0.25f, 1.2f, 0.25f);
    LowPass horn(900);
    // Runs before the groans are mixed in, so only the horn is muffled. Moving it below the loop
    // would dull the groans too.
    for (float& s : b) s = horn.Process(s);
    for (int v = 0; v < 3; ++v) {
        const Buffer groan = ZombieGroan(v);
        // Groans enter at 0.25, 0.55 and 0.85 s. The third would last until 2.25 s, so the bound
        // on the next loop drops what lies past the 2 s buffer.
        const size_t offset = static_cast<size_t>((0.25f + 0.3f * v) * kRate);
        for (size_t k = 0; k < groan.size() && offset + k < b.size(); ++k) b[offset + k] += groan[k] * 0.35f;
    }
    return Finish(b, 0.75f);
}

// --- music ------------------------------------------------------------------------------------------

// Adds a tone into a loop buffer; what runs past the end wraps round to the start, so the loop joins
// without a seam.
void LoopTone(Buffer& out, float start, float length, Wave wave, float f, float gain, float tau, float attack) {
    length = std::min(length, tau * 7);  // past seven time constants a note is below hearing
    // Worked out from the shortened length, as is the release below, so the fade-out lands where
    // the note really stops.
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    const double fade = std::exp(-1.0 / (double(tau) * kRate));
    const double step = double(f) / kRate;
    double envelope = 1, phase = 0;
    // The remainder allows a start beyond the end of the loop. The buffer must not be empty.
    size_t index = first % out.size();
    for (size_t k = 0; k < count; ++k) {
        const float t = TimeOf(k);
        phase += step;
        // One subtraction is enough because a step is below one cycle, which holds while f is
        // under the sample rate.
        if (phase >= 1) phase -= 1;
        const float release = std::min(1.0f, (length - t) / 0.02f);
        out[index] +=
            gain * Oscillate(wave, static_cast<float>(phase)) * static_cast<float>(envelope) * Attack(t, attack) * release;
        envelope *= fade;
        if (++index == out.size()) index = 0;
    }
}

void LoopNoise(Buffer& out, float start, float length, float gain, float tau, float cutoff, uint32_t seed,
               bool highPass) {
    Noise noise(seed);
    LowPass filter(cutoff);
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    const double fade = std::exp(-1.0 / (double(tau) * kRate));
    double envelope = 1;
    for (size_t k = 0; k < count; ++k) {
        const float n = noise.Next();
        const float low = filter.Process(n);
        // Subtracting the low-passed signal from the noise leaves its upper part, so one filter
        // serves both cases. There is no release ramp, so the length should span several time
        // constants: 0.06 s with a tau of 0.015 ends below 2 %.
        out[(first + k) % out.size()] += gain * (highPass ? n - low : low) * static_cast<float>(envelope);
        envelope *= fade;
    }
}

void LoopKick(Buffer& out, float start, float gain) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(0.3f * kRate);
    float phase = 0;
    for (size_t k = 0; k < count; ++k) {
        const float t = TimeOf(k);
        // The pitch drops from 155 Hz towards 45 Hz within a few hundredths of a second, which
        // gives the beat its punch. Phase is in cycles, hence the factor of two pi below.
        phase += (45.0f + 110.0f * std::exp(-t / 0.03f)) / kRate;
        out[(first + k) % out.size()] += gain * std::sin(kTwoPi * phase) * std::exp(-t / 0.09f);
    }
}

// A triad. A third of 3 semitones makes it minor and 4 makes it major: {-12, 3, 7} is A3, C4, E4.
struct Chord {
    int root;               // semitones from A4
    int third, fifth;       // intervals above the root
};

Buffer MusicNoSwarm() {
    // Calm: 84 BPM, Am - F - C - G, soft pads and a plucked arpeggio; four bars of four, twice.
    const float beat = 60.0f / 84.0f;
    const float bar = beat * 4;
    const Chord chords[] = {{-12, 3, 7}, {-16, 4, 7}, {-21, 4, 7}, {-14, 4, 7}};
    Buffer b = Silence(bar * 8);
    for (int barIndex = 0; barIndex < 8; ++barIndex) {
        const Chord& c = chords[barIndex % 4];
        const float start = bar * barIndex;
        // Pads sit an octave below the chord and last 5 % longer than the bar, so they overlap the
        // next chord; the last bar's pads wrap into the first.
        for (int interval : {0, c.third, c.fifth})
            LoopTone(b, start, bar * 1.05f, Wave::Triangle, Note(c.root + interval - 12), 0.12f, bar * 1.5f, 0.35f);
        const int pattern[] = {0, c.fifth, 12, c.third + 12, c.fifth + 12, 12, c.fifth, c.third};
        for (int step = 0; step < 8; ++step) {
            const float f = Note(c.root + pattern[step]);
            // Notes start every half beat but last one and a half, so up to three ring together.
            LoopTone(b, start + step * beat * 0.5f, beat * 1.5f, Wave::Sine, f, 0.16f, beat * 0.35f, 0.004f);
        }
        LoopTone(b, start, bar, Wave::Sine, Note(c.root - 24), 0.22f, bar * 0.6f, 0.02f);
    }
    LowPass warm(2200);
    // Run the filter twice round the loop so its state at the seam matches.
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : b) {
            const float y = warm.Process(s);
            // The first pass only settles the filter. Storing its output as well would filter the
            // music twice.
            if (pass == 1) s = y;
        }
    return Finish(b, 0.45f);
}

Buffer MusicSpawned() {
    // Battle: 138 BPM, Am - F - G - E, four-on-the-floor, off-beat hats, driving bass, stabs.
    const float beat = 60.0f / 138.0f;
    const float bar = beat * 4;
    const Chord chords[] = {{-12, 3, 7}, {-16, 4, 7}, {-14, 4, 7}, {-17, 4, 7}};
    Buffer b = Silence(bar * 8);
    for (int barIndex = 0; barIndex < 8; ++barIndex) {
        const Chord& c = chords[barIndex % 4];
        const float start = bar * barIndex;
        for (int k = 0; k < 4; ++k) {
            LoopKick(b, start + k * beat, 0.55f);
            LoopNoise(b, start + k * beat + beat * 0.5f, 0.06f, 0.12f, 0.015f, 6000, 200u + k, true);
            // The second and fourth beats get a longer, darker burst in place of a snare.
            if (k % 2 == 1) LoopNoise(b, start + k * beat, 0.18f, 0.3f, 0.05f, 3500, 300u + k, false);
        }
        for (int step = 0; step < 8; ++step) {
            // The bass alternates between the low root and its octave on each half beat.
            const int octave = (step % 2) ? 12 : 0;
            LoopTone(b, start + step * beat * 0.5f, beat * 0.45f, Wave::Saw, Note(c.root - 24 + octave), 0.18f,
                     beat * 0.25f, 0.003f);
        }
        // The chord is struck on the first beat and again two and a half beats in, which puts the
        // second stab off the beat.
        for (int interval : {0, c.third, c.fifth}) {
            LoopTone(b, start, beat * 0.4f, Wave::Square, Note(c.root + interval), 0.05f, beat * 0.2f, 0.003f);
            LoopTone(b, start + beat * 2.5f, beat * 0.4f, Wave::Square, Note(c.root + interval), 0.05f, beat * 0.2f,
                     0.003f);
        }
    }
    LowPass tame(5000);
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : b) {
            const float y = tame.Process(s);
            if (pass == 1) s = y;
        }
    // Squashes the peaks so the mix sounds denser at the same final level. It looks at one sample
    // at a time, so the loop seam stays intact.
    for (float& s : b) s = std::tanh(s * 1.5f);
    return Finish(b, 0.5f);
}

// Pairs a clip name with the function that makes it. Storing the function means no audio is
// computed until make is called.
struct Recipe {
    const char* name;
    std::function<Buffer()> make;
    bool loop = false;
};

// Built on the first call and kept from then on. The order of entries is the order Names and All
// report, and with a duplicate name Make would find only the first.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"click_1", [] { return Click(0); }},
        {"click_2", [] { return Click(1); }},
        {"click_3", [] { return Click(2); }},
        {"popup_open", [] { return Sweep(420, 980, 0.16f, Wave::Triangle); }},
        {"popup_close", [] { return Sweep(900, 380, 0.14f, Wave::Triangle); }},
        {"side_menu_open", [] { return Whoosh(500, 2600, 0.22f, 7); }},
        {"side_menu_close", [] { return Whoosh(2600, 500, 0.2f, 8); }},
        {"collect_gems", [] { return Chime({19, 23, 26, 31}, 0.06f, 0.5f, Wave::Sine, 0.5f); }},
        {"collect_coins_1", [] { return Coins(0); }},
        {"collect_coins_2", [] { return Coins(1); }},
        {"collect_coins_map", [] { return Coins(3); }},
        {"spend_coins", SpendCoins},
        {"spend_gems", SpendGems},
        {"building_destroy", BuildingDestroy},
        {"building_pickup", [] { return Sweep(300, 640, 0.1f, Wave::Square); }},
        {"building_place", [] { return Thud(160, 55, 0.22f, 0.6f, 33); }},
        {"building_upgrade", [] { return Chime({3, 7, 10, 15}, 0.07f, 0.45f, Wave::Square, 0.45f); }},
        {"building_complete_1", [] { return Chime({10, 15}, 0.09f, 0.5f, Wave::Triangle, 0.5f); }},
        {"building_complete_2", [] { return Chime({12, 17}, 0.09f, 0.5f, Wave::Triangle, 0.5f); }},
        {"defeat", Defeat},
        {"refill", Refill},
        {"call_zombies", CallZombies},
        {"zombie_drop_gems", [] { return Chime({24, 28, 31}, 0.05f, 0.35f, Wave::Sine, 0.45f); }},
        {"cannon_shot_1", [] { return CannonShot(0); }},
        {"cannon_shot_2", [] { return CannonShot(1); }},
        {"cannon_shot_3", [] { return CannonShot(2); }},
        {"cannon_trail_1", [] { return Whoosh(3000, 700, 0.2f, 141); }},
        {"cannon_trail_2", [] { return Whoosh(2600, 600, 0.24f, 142); }},
        {"cannon_hit_1", [] { return CannonHit(0); }},
        {"cannon_hit_2", [] { return CannonHit(1); }},
        {"cannon_hit_3", [] { return CannonHit(2); }},
        {"zombie_eat_1", [] { return ZombieEat(0); }},
        {"zombie_eat_2", [] { return ZombieEat(1); }},
        {"zombie_explosion_1", [] { return ZombieExplosion(0); }},
        {"zombie_explosion_2", [] { return ZombieExplosion(1); }},
        {"zombie_groan_1", [] { return ZombieGroan(0); }},
        {"zombie_groan_2", [] { return ZombieGroan(1); }},
        {"zombie_groan_3", [] { return ZombieGroan(2); }},
        {"zombie_groan_4", [] { return ZombieGroan(3); }},
        {"music_no_swarm", MusicNoSwarm, true},
        {"music_spawned", MusicSpawned, true},
    };
    return recipes;
}
}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

// Searches the table in order and synthesises the clip anew on each call, so callers that play a
// sound often should keep the result.
std::optional<SynthClip> SoundSynth::Make(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (name == r.name) return SynthClip{r.name, r.make(), r.loop};
    return std::nullopt;
}

// Synthesises the whole table, both music loops included, in the same order as Names.
std::vector<SynthClip> SoundSynth::All() {
    std::vector<SynthClip> out;
    for (const Recipe& r : Recipes()) out.push_back(SynthClip{r.name, r.make(), r.loop});
    return out;
}

}  // namespace qm
