#pragma once
// Sound through SDL2_mixer, behind the engine's AudioBackend: every voice the audio sources start
// gets a mixer channel of its own, so one-shots play over whatever their source plays, and a muted
// voice (volume 0) keeps playing unheard, which keeps the two music loops in step. Clips are found by
// name among the samples given here, normally the synthesised ones (SoundSynth).
// Without an audio device everything is accepted and nothing is heard.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace qm {

class SdlAudioBackend final : public AudioBackend {
public:
    /// Voices that can sound at once; past that the oldest one-shot gives way.
    static constexpr int kChannels = 48;

    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    /// Opens the default device; call it before adding clips. False, with one logged line, when
    /// there is none: the game runs silent.
    bool Open();
    bool Silent() const { return !open_; }
    void Close();

    /// Mono samples in [-1, 1] under a clip name. Known even when silent, so lengths agree.
    void AddClip(const std::string& name, const std::vector<float>& samples, int sampleRate);
    /// Every clip SoundSynth makes; returns how many.
    int AddSynthesisedClips();
    bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    /// Length in seconds; 0 for an unknown clip.
    float ClipLength(std::string_view name) const;
    /// A clip for scene content, with its real length; empty for an unknown name.
    AudioClipPtr MakeClip(const std::string& name) const;

    void Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override;
    void SetMuted(bool muted) override;

    /// Channels sounding now (muted voices count: they play unheard).
    int PlayingVoices() const;
    /// The mixer volume (0..1) of a voice that is playing; nothing once it ended or was stopped.
    std::optional<float> VoiceVolume(uint64_t voice) const;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
    };
    /// The channel playing this voice now, or -1.
    int ChannelOf(uint64_t voice) const;
    int FreeChannel();

    bool open_ = false;
    bool muted_ = false;
    bool ownsAudio_ = false;
    std::map<std::string, Clip, std::less<>> clips_;
    std::vector<std::string> unknownReported_;
    std::array<uint64_t, kChannels> channelVoice_{};   // 0: none
    std::array<uint64_t, kChannels> channelStarted_{};  // start order, for giving way
    std::array<bool, kChannels> channelLoops_{};
    std::unordered_map<uint64_t, int> voiceChannel_;
    uint64_t starts_ = 0;
};

}  // namespace qm
