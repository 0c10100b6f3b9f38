#pragma once
// Sound through SDL2_mixer: four effect sources (interface, game, tower, zombie), each a small group
// of mixer channels so that a new clip plays over what the source is already playing, and two music
// tracks that loop side by side from the start and are made audible or silent by muting.
// Without an audio device everything is accepted and nothing is heard.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace qm {

class SdlAudioBackend {
public:
    enum Source : int { Interface = 0, Game = 1, Tower = 2, Zombie = 3 };
    static constexpr int kEffectSources = 4;
    static constexpr int kVoicesPerSource = 8;
    static constexpr int kMusicTracks = 2;
    using ClipId = int;
    static constexpr ClipId kNoClip = -1;

    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend();

    /// Opens the default device; call it before adding clips. False, with one logged line, when there
    /// is none: the game runs silent.
    bool Open();
    bool Silent() const { return !open_; }
    void Close();

    /// Mono samples in [-1, 1]. Known even when silent, so lookups behave the same.
    ClipId AddClip(const std::string& name, const std::vector<float>& samples, int sampleRate);
    /// Every clip SoundSynth makes; returns how many were added.
    int AddSynthesisedClips();
    ClipId FindClip(std::string_view name) const;
    /// Length in seconds; 0 for an unknown clip.
    float ClipLength(ClipId clip) const;
    size_t ClipCount() const { return clips_.size(); }

    /// Plays the clip once on the source, over whatever it is playing; when all the source's voices
    /// are busy the oldest gives way.
    void PlayOneShot(int source, ClipId clip, float volume = 1);
    /// Muting silences what the source plays now and later, as it does for one audio source.
    void SetSourceMuted(int source, bool muted);
    bool SourceMuted(int source) const;
    void SetSourceVolume(int source, float volume);
    /// Voices of the source that are playing now.
    int PlayingVoices(int source) const;

    /// Starts the track's loop from its beginning (both tracks started together stay in step).
    void StartMusic(int track, ClipId clip, float volume = 1);
    void SetMusicMuted(int track, bool muted);
    bool MusicMuted(int track) const;
    bool MusicPlaying(int track) const;

    void StopAll();

private:
    struct Clip {
        std::string name;
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
    };
    struct Bus {
        float volume = 1;
        bool muted = false;
    };
    static int FirstChannel(int source) { return source * kVoicesPerSource; }
    static int MusicChannel(int track) { return kEffectSources * kVoicesPerSource + track; }
    static bool ValidSource(int source) { return source >= 0 && source < kEffectSources; }
    static bool ValidTrack(int track) { return track >= 0 && track < kMusicTracks; }
    void ApplyVolume(int channel, const Bus& bus) const;

    bool open_ = false;
    bool ownsAudio_ = false;
    std::vector<Clip> clips_;
    std::map<std::string, ClipId, std::less<>> byName_;
    std::array<Bus, kEffectSources> sources_{};
    std::array<Bus, kMusicTracks> music_{};
    std::array<ClipId, kMusicTracks> musicClip_{kNoClip, kNoClip};
    std::array<float, kEffectSources * kVoicesPerSource + kMusicTracks> voiceVolume_ = [] {
        std::array<float, kEffectSources * kVoicesPerSource + kMusicTracks> v{};
        v.fill(1.0f);
        return v;
    }();
};

}  // namespace qm
