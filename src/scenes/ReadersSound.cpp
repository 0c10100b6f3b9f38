// Readers of the sound components of scene content and the calls of the rating prompt's buttons.

#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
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

void RegisterSoundReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    // The clip is named in content and found among the game's clips, which the engine does not know.
    RegisterFieldReader<AudioSource>(registry, links, "AudioSource", [](AudioSource& s, ComponentFields& f, SceneObject&) {
        std::string clip;
        f.Read("clip", clip);
        if (!clip.empty() && !(s.clip = SoundClips::Get(clip))) throw ContentError("no sound clip named \"" + clip + "\"");
    });
    RegisterFieldReader<SoundMuter>(registry, links, "SoundMuter");
    RegisterFieldReader<CheckSound>(registry, links, "CheckSound");
    RegisterFieldReader<ButtonSoundPlayer>(registry, links, "ButtonSoundPlayer");
    RegisterFieldReader<AudioSettingsToggle>(registry, links, "AudioSettingsToggle");
    RegisterFieldReader<RatePopup>(registry, links, "RatePopup");
    context.actions.Register<RatePopup>("RatePopup.Rate", [](RatePopup& p, const Json&) { p.Rate(); });
    context.actions.Register<RatePopup>("RatePopup.ClosePopup", [](RatePopup& p, const Json&) { p.ClosePopup(); });
}

}  // namespace qm
