#pragma once
// A place sounds play from: its own clip (Play, Stop; looping music) and any number of one-shots
// over it (PlayOneShot). Sound runs in real time, whatever the game speed: a clip that is not
// looping ends after its length in real seconds. Muting keeps voices playing unheard, so a muted
// music track is still in step when it is unmuted. Hiding the object or disabling the source stops
// everything; showing it again starts the clip when playOnAwake is set.

#include "engine/FieldTable.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"

#include <vector>

namespace qm {

class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr ownClip) : clip(std::move(ownClip)) {}
    /// Copies the settings; the copy plays nothing yet.
    AudioSource(const AudioSource& other) : ComponentOf(other) { CopyFields(*this, other); }
    AudioSource& operator=(const AudioSource&) = delete;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    /// The clip is named in scene content and looked up among the game's clips by its reader.
    template <typename V>
    static void Fields(V& v) {
        v.Copied(&AudioSource::clip);
        v.Value("loop", &AudioSource::loop);
        v.Value("playOnAwake", &AudioSource::playOnAwake);
        v.Value("volume", &AudioSource::volume_, &AudioSource::SetVolume);
        v.Value("mute", &AudioSource::mute_, &AudioSource::SetMute);
    }

    float volume() const { return volume_; }
    void SetVolume(float value);  ///< clamped to 0..1; applies to what is playing
    bool mute() const { return mute_; }
    void SetMute(bool value);  ///< applies to what is playing

    /// Starts `clip` from its beginning, ending the clip's previous play (one-shots go on).
    void Play();
    /// Ends everything this source plays.
    void Stop();
    /// Plays the clip once over whatever plays; an empty clip plays nothing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    /// Something plays: the clip or a one-shot.
    bool isPlaying() const { return !voices_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Voice {
        uint64_t id;
        float remaining;  // real seconds, unless looping
        bool looping;
        float scale;
        bool own;  // the source's clip rather than a one-shot
    };
    bool CanPlay(const char* operation) const;
    float Effective(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.scale; }
    void Start(const AudioClipPtr& played, bool looping, float scale, bool own);
    void StopVoice(const Voice& v);

    float volume_ = 1;
    bool mute_ = false;
    std::vector<Voice> voices_;
};

}  // namespace qm
