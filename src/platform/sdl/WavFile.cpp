/*
 * Encode builds a complete WAV image in memory, a 44-byte header followed by the samples, and
 * Write puts that same image on disk. The numbers are split into bytes by shifting, low byte
 * first, so the result does not depend on the machine's byte order.
 */
#include "platform/sdl/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Log.h"

namespace qm {
namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// The array type admits only four-character tags at compile time; the terminating zero is not
// written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(std::span<const float> samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 44 - 8 = 36. For 100 samples it
    // is 236, and the data size is 200.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);  // PCM header size
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                      // bytes per frame
    Put16(out, 16);                                     // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // std::clamp would let NaN through to the integer conversion, so NaN and infinities become
        // silence.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends symmetric: -1 gives -32767 and 1 gives 32767, both
        // within 16 bits.
        const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<uint16_t>(value));
    }
    return out;
}

bool WavFile::Write(const std::string& path, std::span<const float> samples, int sampleRate) {
    const std::vector<uint8_t> bytes = Encode(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open leaves the stream failed and the write does nothing, so this check
    // covers both steps.
    if (!file) {
        LogError("sound: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace qm
