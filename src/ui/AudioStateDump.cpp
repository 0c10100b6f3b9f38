#include "ui/AudioStateDump.h"

#include "ui/SoundManager.h"

#include "engine/AudioOutput.h"

namespace qm {

void AudioStateDump::Write(nlohmann::ordered_json& state) {
    SoundManager* sound = SoundManager::Instance;
    if (!sound) return;
    auto& audio = state["audio"];
    audio["music"] = sound->music();
    audio["allowSound"] = sound->allowSound();
    audio["allowMusic"] = sound->allowMusic();
    audio["muted"] = AudioOutput::Of(sound->world()).muted();
    audio["playing"] = sound->playing();
    auto& played = audio["played"] = nlohmann::ordered_json::object();
    for (const auto& [clip, count] : sound->played()) played[clip] = count;
    audio["groans"] = sound->playingGroans;
    audio["eating"] = sound->playingEat;
}

}  // namespace qm
