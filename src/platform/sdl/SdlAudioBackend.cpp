#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/SoundSynth.h"
#include "platform/sdl/WavFile.h"

namespace qm {

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    ownsAudio_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("audio: no audio device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectSources * kVoicesPerSource + kMusicTracks);
    // Channels are always chosen here, never by the mixer, so reserving keeps strays off them.
    Mix_ReserveChannels(kEffectSources * kVoicesPerSource + kMusicTracks);
    for (int s = 0; s < kEffectSources; ++s) Mix_GroupChannels(FirstChannel(s), FirstChannel(s + 1) - 1, s);
    return true;
}

void SdlAudioBackend::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (Clip& clip : clips_) {
            if (clip.chunk) Mix_FreeChunk(clip.chunk);
            clip.chunk = nullptr;
        }
        Mix_CloseAudio();
        open_ = false;
    }
    if (ownsAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
    }
}

SdlAudioBackend::ClipId SdlAudioBackend::AddClip(const std::string& name, const std::vector<float>& samples,
                                                 int sampleRate) {
    Clip clip;
    clip.name = name;
    clip.seconds = sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
    if (open_ && !samples.empty() && sampleRate > 0) {
        // The mixer converts a WAV to the device's rate and layout as it loads it.
        const std::vector<uint8_t> wav = WavFile::Encode(samples, sampleRate);
        clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!clip.chunk) LogError("audio: cannot load clip " + name + ": " + Mix_GetError());
    }
    auto existing = byName_.find(name);
    if (existing != byName_.end()) {
        Clip& old = clips_[static_cast<size_t>(existing->second)];
        if (old.chunk) {
            for (int ch = 0; ch < kEffectSources * kVoicesPerSource + kMusicTracks; ++ch)
                if (Mix_GetChunk(ch) == old.chunk) Mix_HaltChannel(ch);
            Mix_FreeChunk(old.chunk);
        }
        old = std::move(clip);
        return existing->second;
    }
    clips_.push_back(std::move(clip));
    const ClipId id = static_cast<ClipId>(clips_.size()) - 1;
    byName_.emplace(name, id);
    return id;
}

int SdlAudioBackend::AddSynthesisedClips() {
    int added = 0;
    for (const SynthClip& clip : SoundSynth::All()) {
        AddClip(clip.name, clip.samples, SoundSynth::kSampleRate);
        ++added;
    }
    return added;
}

SdlAudioBackend::ClipId SdlAudioBackend::FindClip(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? kNoClip : it->second;
}

float SdlAudioBackend::ClipLength(ClipId clip) const {
    return clip >= 0 && clip < static_cast<ClipId>(clips_.size()) ? clips_[static_cast<size_t>(clip)].seconds : 0;
}

void SdlAudioBackend::ApplyVolume(int channel, const Bus& bus) const {
    if (!open_) return;
    const float level = std::clamp(bus.volume, 0.0f, 1.0f) * voiceVolume_[static_cast<size_t>(channel)];
    Mix_Volume(channel, bus.muted ? 0 : static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::PlayOneShot(int source, ClipId clip, float volume) {
    if (!open_ || !ValidSource(source) || clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return;
    Mix_Chunk* chunk = clips_[static_cast<size_t>(clip)].chunk;
    if (!chunk) return;
    int channel = Mix_GroupAvailable(source);
    if (channel < 0) channel = Mix_GroupOldest(source);
    if (channel < 0) channel = FirstChannel(source);
    voiceVolume_[static_cast<size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel, sources_[static_cast<size_t>(source)]);
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioBackend::SetSourceMuted(int source, bool muted) {
    if (!ValidSource(source)) return;
    Bus& bus = sources_[static_cast<size_t>(source)];
    bus.muted = muted;
    for (int ch = FirstChannel(source); ch < FirstChannel(source + 1); ++ch) ApplyVolume(ch, bus);
}

bool SdlAudioBackend::SourceMuted(int source) const {
    return ValidSource(source) && sources_[static_cast<size_t>(source)].muted;
}

void SdlAudioBackend::SetSourceVolume(int source, float volume) {
    if (!ValidSource(source)) return;
    Bus& bus = sources_[static_cast<size_t>(source)];
    bus.volume = volume;
    for (int ch = FirstChannel(source); ch < FirstChannel(source + 1); ++ch) ApplyVolume(ch, bus);
}

int SdlAudioBackend::PlayingVoices(int source) const {
    if (!open_ || !ValidSource(source)) return 0;
    int playing = 0;
    for (int ch = FirstChannel(source); ch < FirstChannel(source + 1); ++ch) playing += Mix_Playing(ch) ? 1 : 0;
    return playing;
}

void SdlAudioBackend::StartMusic(int track, ClipId clip, float volume) {
    if (!ValidTrack(track)) return;
    musicClip_[static_cast<size_t>(track)] = clip;
    Bus& bus = music_[static_cast<size_t>(track)];
    bus.volume = volume;
    if (!open_ || clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return;
    Mix_Chunk* chunk = clips_[static_cast<size_t>(clip)].chunk;
    if (!chunk) return;
    ApplyVolume(MusicChannel(track), bus);
    Mix_PlayChannel(MusicChannel(track), chunk, -1);
}

void SdlAudioBackend::SetMusicMuted(int track, bool muted) {
    if (!ValidTrack(track)) return;
    Bus& bus = music_[static_cast<size_t>(track)];
    bus.muted = muted;
    ApplyVolume(MusicChannel(track), bus);
}

bool SdlAudioBackend::MusicMuted(int track) const {
    return ValidTrack(track) && music_[static_cast<size_t>(track)].muted;
}

bool SdlAudioBackend::MusicPlaying(int track) const {
    return open_ && ValidTrack(track) && Mix_Playing(MusicChannel(track)) != 0;
}

void SdlAudioBackend::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace qm
