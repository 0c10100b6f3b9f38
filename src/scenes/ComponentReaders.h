#pragma once
// The readers that make components from scene content, one registration function per subsystem,
// each in its own Readers<Subsystem>.cpp. GameScene registers them all.

#include "engine/ComponentRegistry.h"
#include "scenes/ComponentFields.h"
#include "scenes/SceneActions.h"
#include "scenes/SceneLinks.h"

namespace qm {

/// What a reader may use while a scene is built.
struct ReaderContext {
    ComponentRegistry& registry;
    SceneLinks& links;
    SceneActions& actions;
};

/// Engine components: camera, sprites, colliders, canvas, rects, images, labels, controls, layouts.
void RegisterEngineReaders(ReaderContext& context);
/// The game controller and the battle's scene components.
void RegisterBattleReaders(ReaderContext& context);
/// The wave spawner, the zombies and their parts, the object pools, the path grid and agents.
void RegisterEnemyReaders(ReaderContext& context);
/// The building field: slots, buildings, the building popup and its progress bar.
void RegisterFieldReaders(ReaderContext& context);
/// Towers, bullets, the muzzle flash and the tower animators.
void RegisterTowerReaders(ReaderContext& context);
/// The wall's health panel animation, the base expansions and their purchase popups.
void RegisterWallReaders(ReaderContext& context);
/// The in-app store popup, its pack cells and the purchase dialog.
void RegisterStoreReaders(ReaderContext& context);
/// The workers, their spawner and their animations.
void RegisterWorkerReaders(ReaderContext& context);
/// Audio sources, the sound switches of controls and sources, and the rating prompt.
void RegisterSoundReaders(ReaderContext& context);
/// The upgrade menus and the reward popup.
void RegisterUpgradeReaders(ReaderContext& context);
/// Translators, the font changer, the settings menu and the popup helpers.
void RegisterUiReaders(ReaderContext& context);
/// Quests, the tower level menu and the level-up popup.
void RegisterProgressionReaders(ReaderContext& context);
/// The powerup bars and their cells, the unlock dialog and the nuke blast.
void RegisterPowerupReaders(ReaderContext& context);
/// The daily reward calendar and its tiles.
void RegisterDailyReaders(ReaderContext& context);
/// The tutorial box and arrow, the wall panel's and the wave start area's tutorial triggers.
void RegisterTutorialReaders(ReaderContext& context);
/// The panel that tells the player about the save file at start.
void RegisterNoticeReaders(ReaderContext& context);
/// The ad offers, the ammunition refill and the video overlay.
void RegisterAdReaders(ReaderContext& context);

}  // namespace qm
