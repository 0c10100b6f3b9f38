/*
 * Registers the readers of the game controller, its events and the wave setter, and two controller
 * calls that buttons can bind. Reading a Game does more than fill its fields: a callback also
 * registers the scene panels with the world of the object being built, so content without a Game
 * skips that step.
 */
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

void RegisterBattleReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    ComponentRegistry& registry = context.registry;
    // The panels the reader links to the controller answer its calls through the world.
    RegisterFieldReader<Game>(registry, links, "Game",
                              [](Game&, ComponentFields&, SceneObject& o) { ScenePanels::Register(o.world()); });
    RegisterFieldReader<GameEvents>(registry, links, "GameEvents");
    RegisterFieldReader<WaveSetter>(registry, links, "WaveSetter");
    // The actions are looked up by these strings, and the template argument decides which
    // component type receives the call. Neither call takes parameters, so the JSON argument goes
    // unused.
    context.actions.Register<Game>("Game.ChangeTimeScale", [](Game& g, const nlohmann::ordered_json&) { g.ChangeTimeScale(); });
    context.actions.Register<Game>("Game.RestartLevel", [](Game& g, const nlohmann::ordered_json&) { g.RestartLevel(); });
}

}  // namespace qm
