/*
 * Keeps a list of the source's voices, each under an id from AudioOutput, and counts down the
 * non-looping ones in Update. Play and PlayOneShot both add voices through Start, which records
 * whether a voice is the source's own, so Play can replace that one and leave one-shots alone.
 */
#include "engine/AudioSource.h"

#include "engine/AudioOutput.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    LogInfo(std::string("AudioSource ") + operation + " ignored on '" + gameObject().Path() +
            "': not active");
    return false;
}

void AudioSource::Start(const AudioClipPtr& played, bool looping, float scale, bool own) {
    AudioOutput& out = AudioOutput::Of(world());
    // A negative length counts as 0, so a non-looping voice of that kind ends at the next Update.
    Voice v{out.NewVoice(), std::max(played->length, 0.0f), looping, scale, own};
    voices_.push_back(v);
    out.Start(v.id, played, Effective(v), looping);
}

void AudioSource::StopVoice(const Voice& v) { AudioOutput::Of(world()).Stop(v.id); }

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    for (const Voice& v : voices_)
        if (v.own) StopVoice(v);
    // Comes before the clip check, so Play without a clip still ends the previous one.
    std::erase_if(voices_, [](const Voice& v) { return v.own; });
    if (!clip) {
        LogInfo("AudioSource Play on '" + gameObject().Path() + "' without a clip");
        return;
    }
    Start(clip, loop, 1, true);
}

void AudioSource::Stop() {
    if (voices_.empty()) return;
    for (const Voice& v : voices_) StopVoice(v);
    voices_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    Start(oneShot, false, std::clamp(volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    if (voices_.empty()) return;
    AudioOutput& out = AudioOutput::Of(world());
    // Each voice keeps its own scale: at volume 0.5, a one-shot of scale 0.5 goes out at 0.25.
    for (const Voice& v : voices_) out.SetVolume(v.id, Effective(v));
}

void AudioSource::SetMute(bool value) {
    if (mute_ == value) return;
    mute_ = value;
    if (voices_.empty()) return;
    AudioOutput& out = AudioOutput::Of(world());
    for (const Voice& v : voices_) out.SetVolume(v.id, Effective(v));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (voices_.empty()) return;
    const float dt = time().unscaledDeltaTime;
    for (Voice& v : voices_) {
        if (v.looping) continue;
        v.remaining -= dt;
        if (v.remaining <= 0) StopVoice(v);
    }
    // The same test as in the loop, so exactly the voices just stopped are dropped. With steps of
    // 0.4 s, a 1 s clip ends in the third.
    std::erase_if(voices_, [](const Voice& v) { return !v.looping && v.remaining <= 0; });
}

}  // namespace qm
