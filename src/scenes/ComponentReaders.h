#pragma once
// The readers that make components from scene content, one registration function per subsystem,
// each in its own Readers<Subsystem>.cpp. GameScene registers them all.

#include "progression/InfoPanel.h"
#include "engine/ComponentRegistry.h"
#include "enemies/ObjectPoolItem.h"
#include "scenes/ComponentFields.h"
#include "engine/Sprite.h"
#include "scenes/SceneActions.h"
#include "scenes/SceneLinks.h"

#include <memory>

namespace qm {

class AnimatorController;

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

/// Registers the reader of component type `type`: `read(component, fields, context, object)` fills
/// the new component from its fields, and every field of the content must have been read.
template <typename T, typename Read>
void RegisterReader(ReaderContext& context, const char* type, Read read) {
    context.registry.Register(type, [&context, read](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        read(*o.AddComponent<T>(), f, context, o);
        f.CheckAllUsed();
    });
}

/// A sprite as scene content writes it: { "kind": "RoundedRect", "size": [w, h], "color": ..., ... }.
Sprite ReadSprite(const nlohmann::ordered_json& json);
/// A popup's own animator controller: "Open", then "Shown" until "Close" (a trigger when
/// closeIsTrigger, else a bool) plays "Closing", whose end hides the popup. The content may set
/// "openSeconds" (0.2 unless set) and "closeSeconds" (`closeSeconds` unless set), both above 0.
std::shared_ptr<AnimatorController> ReadPanelController(ComponentFields& f, float closeSeconds, bool closeIsTrigger);
/// The two rows of a purchase or level-up popup, each with its title, the values before and after,
/// and a level badge: the popup's info1... and info2... fields.
template <typename Popup>
void ReadInfoRows(Popup& p, ComponentFields& f, SceneLinks& links, SceneObject& o) {
    struct Keys {
        const char *root, *title, *prevStats, *newStats, *lvlBadge, *lvlBadgeText;
    };
    static constexpr Keys kKeys[] = {
        {"info1", "info1Title", "info1PrevStats", "info1NewStats", "info1LvlBadge", "info1LvlBadgeText"},
        {"info2", "info2Title", "info2PrevStats", "info2NewStats", "info2LvlBadge", "info2LvlBadgeText"}};
    InfoPanel* panels[] = {&p.info1, &p.info2};
    for (size_t i = 0; i < 2; ++i) {
        const Keys& k = kKeys[i];
        links.Object(panels[i]->root, f, k.root, o);
        links.Component(panels[i]->title, f, k.title, o);
        links.Component(panels[i]->prevStats, f, k.prevStats, o);
        links.Component(panels[i]->newStats, f, k.newStats, o);
        links.Object(panels[i]->lvlBadge, f, k.lvlBadge, o);
        links.Component(panels[i]->lvlBadgeText, f, k.lvlBadgeText, o);
    }
}
/// The "itemsToPool" recipe list of a pool (the zombie and the worker spawners share its form).
void ReadPoolItems(std::vector<ObjectPoolItem>& items, ComponentFields& f, SceneLinks& links, SceneObject& o);

}  // namespace qm
