/*
 * Copies the sound manager's state into the dump's "audio" member; without a sound manager the
 * dump is left as it was.
 */
#include "ui/AudioStateDump.h"
#include "engine/World.h"

#include "ui/SoundManager.h"

#include "engine/AudioOutput.h"

namespace qm {

void AudioStateDump::Write(const World& world, nlohmann::ordered_json& state) {
    SoundManager* sound = world.Single<SoundManager>();
    if (!sound) return;
    auto& audio = state["audio"];
    audio["music"] = sound->music();
    audio["allowSound"] = sound->allowSound();
    audio["allowMusic"] = sound->allowMusic();
    audio["muted"] = AudioOutput::Of(sound->world()).muted();
    audio["playing"] = sound->playing();
    // Starts as an empty object, so "played" is written as {} rather than null when no clip has
    // played.
    auto& played = audio["played"] = nlohmann::ordered_json::object();
    for (const auto& [clip, count] : sound->played()) played[clip] = count;
    audio["groans"] = sound->playingGroans;
    audio["eating"] = sound->playingEat;
}

}  // namespace qm
