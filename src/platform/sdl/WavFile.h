#pragma once
// 16-bit PCM mono WAV encoding, so synthesised clips reach SDL2_mixer (and disk) in a format it reads.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

class WavFile {
public:
    /// Samples are clamped to [-1, 1].
    static std::vector<uint8_t> Encode(std::span<const float> samples, int sampleRate);
    static bool Write(const std::string& path, std::span<const float> samples, int sampleRate);
};

}  // namespace qm
