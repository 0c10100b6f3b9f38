/*
 * The spawner's counter is read only in OnEnable, so a label that stays enabled keeps its old
 * number.
 */
#include "battle/WaveSetter.h"
#include "engine/World.h"

#include <string>

#include "enemies/EnemySpawner.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "data/Localization.h"

namespace qm {

void WaveSetter::Awake() {
    if (!waveText) waveText.Reset(gameObject().GetComponent<Label>());
}

void WaveSetter::OnEnable() {
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    Label* text = waveText.Get();
    if (!spawner || !text) return;
    // With `wave` at 4 this is "4", or "5" when nextWave is set.
    const std::string number = std::to_string(spawner->wave + (nextWave ? 1 : 0));
    // A format without the placeholder would hide the number.
    text->SetText(format.find("{0}") != std::string::npos ? TrFormat(format, {number}) : number);
}

}  // namespace qm
