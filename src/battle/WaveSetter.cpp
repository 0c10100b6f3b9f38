#include "battle/WaveSetter.h"

#include <string>

#include "enemies/EnemySpawner.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"

namespace qm {

void WaveSetter::Awake() {
    if (!waveText) waveText.Reset(gameObject().GetComponent<Label>());
}

void WaveSetter::OnEnable() {
    const EnemySpawner* spawner = EnemySpawner::instance;
    Label* text = waveText.Get();
    if (!spawner || !text) return;
    std::string shown = format;
    const std::string number = std::to_string(spawner->wave + (nextWave ? 1 : 0));
    if (const size_t at = shown.find("{0}"); at != std::string::npos)
        shown.replace(at, 3, number);
    else
        shown = number;  // a format without the placeholder would hide the number
    text->SetText(shown);
}

}  // namespace qm
