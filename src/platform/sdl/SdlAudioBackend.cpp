/*
 * Plays voices on SDL2_mixer channels. AddClip turns float samples into a mixer chunk; Start finds
 * that chunk by clip name, takes a channel from FreeChannel and records the pairing both ways, in
 * voiceChannel_ and channelVoice_. Later calls with a voice id go through ChannelOf, which accepts
 * a pairing only when both sides agree. Nothing updates these tables when a sound ends, so a
 * finished voice stays listed until Stop, Close or a new voice on its channel. Open has to come
 * before AddClip, because without a device a clip keeps just its length.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/SoundSynth.h"
#include "platform/sdl/WavFile.h"

namespace qm {
namespace {
// Rounds to the mixer's scale of 0 to 128 after clamping: 0.5 becomes 64, 0.3 becomes 38 (from
// 38.4), and 1.7 becomes 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    // Kept apart from open_ because the SDL subsystem and the mixer are released separately.
    ownsAudio_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("audio: no audio device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // A SetMuted made before the device was open was only remembered; this applies it to the
    // mixer.
    SetMuted(muted_);
    return true;
}

void SdlAudioBackend::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_) {
            // Chunks go while the mixer is still open. The map entries stay, so ClipLength and
            // MakeClip still answer after Close.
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
    channelVoice_.fill(0);
    voiceChannel_.clear();
}

void SdlAudioBackend::AddClip(const std::string& name, const std::vector<float>& samples, int sampleRate) {
    Clip clip;
    // 22050 samples at 44100 Hz give 0.5 s; a rate of zero or less gives 0 instead of a division
    // by zero.
    clip.seconds = sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
    if (open_ && !samples.empty() && sampleRate > 0) {
        // The mixer converts a WAV to the device's rate and layout as it loads it.
        const std::vector<uint8_t> wav = WavFile::Encode(samples, sampleRate);
        // SDL_RWFromConstMem borrows the bytes, so wav has to live until the load returns; the
        // final 1 makes the mixer close the stream.
        clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!clip.chunk) LogError("audio: cannot load clip " + name + ": " + Mix_GetError());
    }
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        if (Mix_Chunk* old = it->second.chunk) {
            // Replacing a clip frees its old chunk, so the channels that last held it are halted
            // first.
            for (int ch = 0; ch < kChannels; ++ch)
                if (open_ && Mix_GetChunk(ch) == old) Mix_HaltChannel(ch);
            Mix_FreeChunk(old);
        }
        it->second = clip;
        return;
    }
    clips_.emplace(name, clip);
}

int SdlAudioBackend::AddSynthesisedClips() {
    int added = 0;
    for (const SynthClip& clip : SoundSynth::All()) {
        AddClip(clip.name, clip.samples, SoundSynth::kSampleRate);
        ++added;
    }
    return added;
}

float SdlAudioBackend::ClipLength(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second.seconds;
}

AudioClipPtr SdlAudioBackend::MakeClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : AudioClip::Make(name, it->second.seconds);
}

// A voice whose channel went to another voice gives -1, so a late SetVolume or Stop cannot touch
// the newcomer.
int SdlAudioBackend::ChannelOf(uint64_t voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[static_cast<size_t>(it->second)] != voice) return -1;
    return it->second;
}

int SdlAudioBackend::FreeChannel() {
    for (int ch = 0; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    // Every channel is busy: the oldest one-shot gives way, a loop only when nothing else is left.
    int oldest = -1;
    // The first pass skips loops, and the second runs only if the first found nothing. With a loop
    // started 5th and one-shots started 7th and 9th, the 7th gives way.
    for (int pass = 0; pass < 2 && oldest < 0; ++pass)
        for (int ch = 0; ch < kChannels; ++ch) {
            if (pass == 0 && channelLoops_[static_cast<size_t>(ch)]) continue;
            if (oldest < 0 || channelStarted_[static_cast<size_t>(ch)] < channelStarted_[static_cast<size_t>(oldest)])
                oldest = ch;
        }
    return oldest;
}

void SdlAudioBackend::Start(uint64_t voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip) return;
    auto it = clips_.find(clip->name);
    if (it == clips_.end() || !it->second.chunk) {
        // Each missing name is logged once, however often it is started. A clip without a chunk
        // counts as missing too.
        if (std::find(unknownReported_.begin(), unknownReported_.end(), clip->name) == unknownReported_.end()) {
            unknownReported_.push_back(clip->name);
            LogWarning("audio: no sound named \"" + clip->name + "\"; it plays silent");
        }
        return;
    }
    const int ch = FreeChannel();
    if (ch < 0) return;
    const size_t c = static_cast<size_t>(ch);
    // The previous voice may have ended long ago or be giving way now; dropping its entry keeps
    // voiceChannel_ from collecting dead voices.
    if (channelVoice_[c] != 0) voiceChannel_.erase(channelVoice_[c]);
    Mix_HaltChannel(ch);
    channelVoice_[c] = voice;
    channelStarted_[c] = ++starts_;
    channelLoops_[c] = loop;
    voiceChannel_[voice] = ch;
    Mix_Volume(ch, MixerVolume(volume));
    // A loop count of -1 repeats until halted and 0 plays once. If the mixer refuses, both halves
    // of the pairing are undone.
    if (Mix_PlayChannel(ch, it->second.chunk, loop ? -1 : 0) < 0) {
        channelVoice_[c] = 0;
        voiceChannel_.erase(voice);
    }
}

void SdlAudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    // The mixer's master volume scales every channel: voices keep their own volumes and go on.
    if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudioBackend::SetVolume(uint64_t voice, float volume) {
    if (!open_) return;
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void SdlAudioBackend::Stop(uint64_t voice) {
    if (!open_) return;
    const int ch = ChannelOf(voice);
    voiceChannel_.erase(voice);
    if (ch < 0) return;  // ended on its own and its channel went to another voice
    channelVoice_[static_cast<size_t>(ch)] = 0;
    Mix_HaltChannel(ch);
}

int SdlAudioBackend::PlayingVoices() const { return open_ ? Mix_Playing(-1) : 0; }

std::optional<float> SdlAudioBackend::VoiceVolume(uint64_t voice) const {
    const int ch = open_ ? ChannelOf(voice) : -1;
    // A finished voice can still own its channel in the tables, so the mixer is asked whether it
    // sounds. Passing -1 to Mix_Volume reads the volume without changing it.
    if (ch < 0 || !Mix_Playing(ch)) return std::nullopt;
    return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

}  // namespace qm
