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
    text->SetText(std::to_string(spawner->wave + (nextWave ? 1 : 0)));
}

}  // namespace qm
