// Readers of the sound components of scene content and the calls of the rating prompt's buttons.

#include "scenes/ComponentReaders.h"
#include "services/RatePopup.h"
#include "ui/AudioSettingsToggle.h"
#include "ui/ButtonSoundPlayer.h"
#include "ui/CheckSound.h"
#include "ui/SoundClips.h"
#include "ui/SoundMuter.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioSource.h"

#include <string>

namespace qm {

// SceneContent runs these readers through the registry after this function has returned. The ones
// that connect components keep a reference to context.links, which has to live as long as they can
// be called.
void RegisterSoundReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    registry.Register("AudioSource", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        auto& s = *o.AddComponent<AudioSource>();
        // These three go through locals: the clip arrives as a name to look up, and volume and
        // mute are applied by setters once the fields are read. The locals start at 1 and false,
        // so a source is at volume 1 and not muted unless the content says otherwise.
        std::string clip;
        float volume = 1;
        bool mute = false;
        f.Read("clip", clip);
        f.Read("loop", s.loop);
        f.Read("playOnAwake", s.playOnAwake);
        f.Read("volume", volume);
        f.Read("mute", mute);
        f.CheckAllUsed();
        // An empty name is allowed and skips the lookup. Any other name is looked up and assigned
        // inside the condition, so a failed lookup stops the build instead of leaving a silent
        // source.
        if (!clip.empty() && !(s.clip = SoundClips::Get(clip))) throw ContentError("no sound clip named \"" + clip + "\"");
        s.SetVolume(volume);
        s.SetMute(mute);
    });
    registry.Register("SoundMuter", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        links.Components(o.AddComponent<SoundMuter>()->audioSources, f, "audioSources", o);
        f.CheckAllUsed();
    });
    registry.Register("CheckSound", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        links.Component(o.AddComponent<CheckSound>()->audioSource, f, "audioSource", o);
        f.CheckAllUsed();
    });
    registry.Register("ButtonSoundPlayer", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        f.Read("sideMenu", o.AddComponent<ButtonSoundPlayer>()->sideMenu);
        f.CheckAllUsed();
    });
    registry.Register("AudioSettingsToggle", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        f.Read("modifySound", o.AddComponent<AudioSettingsToggle>()->modifySound);
        f.CheckAllUsed();
    });
    // The prompt's own animator: "Open", then "Shown" until the trigger "Close" plays "Closing", whose
    // end hides it.
    registry.Register("RatePopup", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        // The times and leftover fields are checked before anything is added, so bad content
        // throws while the object has neither the popup nor its animator.
        const std::shared_ptr<AnimatorController> controller = ReadPanelController(f, 0.25f, true);
        f.CheckAllUsed();
        auto& p = *o.AddComponent<RatePopup>();
        p.animator.Reset(o.AddComponent<Animator>(controller));
    });
    context.actions.Register<RatePopup>("RatePopup.Rate", [](RatePopup& p, const Json&) { p.Rate(); });
    context.actions.Register<RatePopup>("RatePopup.ClosePopup", [](RatePopup& p, const Json&) { p.ClosePopup(); });
}

}  // namespace qm
