/*
 * Writes a readable snapshot of the running game into a JSON object: battle values, buildings, the
 * texts on screen and the controls. Write is the entry point and fills one object in a fixed
 * order, handing the enemy and field parts to the spawner and to FieldStateDump. The world is
 * taken as const and only read. Values whose owner is absent are left out instead of being written
 * as zero, so a reader must allow for missing keys.
 */
#include "battle/GameStateDump.h"
#include "engine/World.h"

#include <cmath>
#include <map>

#include "state/DataManager.h"
#include "battle/FieldStateDump.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "enemies/EnemySpawner.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Toggle.h"

namespace qm {

namespace {
/// Positions to a tenth of a thousandth, so that a script can compare them with the values it knows.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
}  // namespace

void GameStateDump::Write(const World& world, nlohmann::ordered_json& state) {
    // Without a Game nothing is written at all, not even labels and controls, so the object stays
    // as the caller passed it.
    const Game* game = world.Single<Game>();
    if (!game) return;
    WriteBattle(*game, state);
    WriteBuildings(*game, state);
    if (const EnemySpawner* spawner = world.Single<EnemySpawner>()) spawner->WriteState(state);
    FieldStateDump::Write(*game, state);
    state["labels"] = Labels(world);
    state["controls"] = Controls(world);
}

void GameStateDump::WriteBattle(const Game& game, nlohmann::ordered_json& state) {
    // Money and gems exist only with a DataManager, and the wave values only with a spawner; the
    // keys below them are present whenever there is a Game.
    if (const DataManager* dm = game.world().Single<DataManager>()) {
        state["money"] = dm->data.money;
        state["gems"] = dm->data.gems;
    }
    if (const EnemySpawner* spawner = game.world().Single<EnemySpawner>()) {
        state["wave"] = spawner->wave;
        state["waveActive"] = spawner->waveActive;
    }
    state["timeScale"] = game.timeScale;
    state["gameLoaded"] = game.gameLoaded;
    state["gameOver"] = game.gameOver;
    // The cover counts as shown only if it exists and its whole parent chain is active.
    state["loadingCover"] = game.loadingCover && game.loadingCover->activeInHierarchy();
    state["wallHealth"] = game.wallHealth;
    state["maxWallHealth"] = game.maxWallHealth;
}

void GameStateDump::WriteBuildings(const Game& game, nlohmann::ordered_json& state) {
    // The array is stored before the container is checked, so "buildings" is present even when
    // empty. The reference points into state, and an ordered_json keeps its members in a vector,
    // so no other key may be added to state while list is in use.
    auto& list = state["buildings"] = nlohmann::ordered_json::array();
    const SceneObject* container = game.buildingContainer.Get();
    if (!container) return;
    for (const SceneObject* child : container->Children()) {
        // An object already marked for destruction can still hang in the container and would
        // otherwise be reported as standing.
        if (child->IsBeingDestroyed()) continue;
        const Vec3 p = child->Position();
        nlohmann::ordered_json b;
        b["name"] = child->name;
        // A child without a Building component is still listed, but without type and level.
        if (const Building* node = child->GetComponent<Building>()) {
            b["type"] = node->nodeType;
            b["level"] = node->nodeLevel;
        }
        b["path"] = child->Path();
        b["x"] = Rounded(p.x);
        b["y"] = Rounded(p.y);
        list.push_back(std::move(b));
    }
}

// Collects the active labels that sit under a Canvas, then picks their keys in a second pass,
// because whether a name is unique is known only after all have been counted. One label named
// "Money" is keyed "Money"; two named "Title" are both keyed by their full path.
nlohmann::ordered_json GameStateDump::Labels(const World& world) {
    std::vector<const Label*> shown;
    for (const SceneObject* root : world.Roots())
        for (const Label* label : root->GetComponentsInChildren<Label>())
            if (label->isActiveAndEnabled() && label->gameObject().GetComponentInParent<Canvas>()) shown.push_back(label);
    std::map<std::string, int> uses;
    for (const Label* label : shown) ++uses[label->gameObject().name];
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    for (const Label* label : shown) {
        const SceneObject& o = label->gameObject();
        // Labels that share even the path share one key, and the last one's text remains.
        labels[uses[o.name] > 1 ? o.Path() : o.name] = label->PlainText();
    }
    return labels;
}

// Lists buttons and toggles from all the scene's roots. Unlike Labels, it records visibility as a
// value instead of filtering by it, so a script can tell a hidden control from one that does not
// exist.
nlohmann::ordered_json GameStateDump::Controls(const World& world) {
    auto controls = nlohmann::ordered_json::array();
    for (const SceneObject* root : world.Roots()) {
        for (const Selectable* control : root->GetComponentsInChildren<Selectable>(true)) {
            const char* kind = dynamic_cast<const Button*>(control)   ? "button"
                               : dynamic_cast<const Toggle*>(control) ? "toggle"
                                                                      : nullptr;
            // Other kinds of Selectable have no kind name here and are left out.
            if (!kind) continue;
            nlohmann::ordered_json c;
            c["path"] = control->gameObject().Path();
            c["kind"] = kind;
            c["interactable"] = control->interactable();
            c["visible"] = control->isActiveAndEnabled();
            // Only toggles carry "isOn"; a button's entry has no such key.
            if (const auto* toggle = dynamic_cast<const Toggle*>(control)) c["isOn"] = toggle->isOn();
            controls.push_back(std::move(c));
        }
    }
    return controls;
}

}  // namespace qm
