/*
 * Writes the current language and the state of the settings menu into a JSON dump. Write finds the
 * menu through the world's registration or, failing that, by searching the scene, and reads the
 * switches from the DataManager.
 */
#include "ui/SettingsStateDump.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/Localization.h"
#include "ui/MenuSettings.h"

#include "engine/Dropdown.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

namespace {

/// The scene's menu: it registers itself once first shown; before that it is looked for.
const MenuSettings* FindMenu(const SceneObject& object) {
    // Depth first: the object itself is tested before its children, and the first menu found wins.
    if (const MenuSettings* m = object.GetComponent<MenuSettings>()) return m;
    for (const SceneObject* child : object.Children())
        if (const MenuSettings* m = FindMenu(*child)) return m;
    return nullptr;
}

const MenuSettings* FindMenu(const World& world) {
    if (world.Single<MenuSettings>()) return world.Single<MenuSettings>();
    // Without a Game in the world the search through the whole object tree is skipped.
    if (!world.Single<Game>()) return nullptr;
    for (const SceneObject* root : world.Roots())
        if (const MenuSettings* m = FindMenu(*root)) return m;
    return nullptr;
}

}  // namespace

void SettingsStateDump::Write(const World& world, nlohmann::ordered_json& state) {
    using Json = nlohmann::ordered_json;
    // Set before the early return below, so the language is written even when there is no menu or
    // data manager.
    state["language"] = Localization::current ? Localization::current->locale() : std::string(Localization::kEnglish);
    const MenuSettings* menu = FindMenu(world);
    const DataManager* dm = world.Single<DataManager>();
    if (!menu || !dm) return;
    Json& out = state["settings"];
    out["shown"] = menu->gameObject().activeInHierarchy();
    out["allowSound"] = dm->data.allowSound;
    out["allowMusic"] = dm->data.allowMusic;
    out["performance"] = dm->data.performance;
    // Asked of the screen itself, unlike the switches above, which come from the saved data.
    out["fullscreen"] = dm->services().screen.Fullscreen();
    const Dropdown* list = menu->dropdown.Get();
    const std::string listPath = list ? list->gameObject().Path() : std::string();
    out["dropdownPath"] = listPath;
    // Without a dropdown this is JSON null, which a reader can tell from option 0.
    out["chosen"] = list ? Json(list->value()) : Json();
    Json languages = Json::array();
    for (size_t i = 0; i < menu->languages.size(); ++i) {
        const Language& l = menu->languages[i];
        // The row the open list makes for this option (see Dropdown).
        const std::string row = "Dropdown List/Item " + std::to_string(i) + ": " + l.name;
        // For option 1 named "Deutsch" the path is the dropdown's path followed by "/Dropdown
        // List/Item 1: Deutsch".
        languages.push_back({{"code", l.code}, {"name", l.name}, {"path", listPath + "/" + row}});
    }
    out["languages"] = std::move(languages);
}

}  // namespace qm
