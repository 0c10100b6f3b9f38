#include "battle/BuildingSlot.h"
#include "battle/ExpandPopup.h"
#include "battle/Game.h"
#include "battle/GameEvents.h"
#include "battle/Building.h"
#include "battle/WallExtend.h"
#include "battle/WaveSetter.h"
#include "services/DailyRewardPopup.h"
#include "services/Purchaser.h"
#include "ui/Tutorial.h"
#include "engine/Animator.h"
#include "progression/PowerupDetail.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "progression/ScenePanels.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradePowerup.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradeWall.h"
#include "services/AdContainer.h"
#include "services/AmmoRefill.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

namespace qm {

namespace {

void ReadGame(SceneObject& object, const nlohmann::ordered_json& json, SceneLinks& links) {
    ComponentFields f(json);
    ReadFields(*object.AddComponent<Game>(), f, links, object);
    // The panels the reader links to the controller answer its calls through the world.
    ScenePanels::Register(object.world());
    f.CheckAllUsed();
}

}  // namespace

void RegisterBattleReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    context.registry.Register("Game", [&links](SceneObject& o, const nlohmann::ordered_json& f) { ReadGame(o, f, links); });
    context.registry.Register("GameEvents", [](SceneObject& o, const nlohmann::ordered_json& f) {
        ComponentFields(f).CheckAllUsed();
        o.AddComponent<GameEvents>();
    });
    context.registry.Register("Node", [](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        Building& n = *o.AddComponent<Building>();
        f.Read("nodeType", n.nodeType);
        f.Read("nodeLevel", n.nodeLevel);
        f.CheckAllUsed();
    });
    context.registry.Register("WaveSetter", [&links](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        WaveSetter& w = *o.AddComponent<WaveSetter>();
        links.Component(w.waveText, f, "waveText", o);
        f.Read("nextWave", w.nextWave);
        f.Read("format", w.format);
        f.CheckAllUsed();
    });
    context.actions.Register<Game>("Game.ChangeTimeScale", [](Game& g, const nlohmann::ordered_json&) { g.ChangeTimeScale(); });
    context.actions.Register<Game>("Game.RestartLevel", [](Game& g, const nlohmann::ordered_json&) { g.RestartLevel(); });
}

}  // namespace qm
