/*
 * Ties the settings controls to the save data held by DataManager. The sound, music and
 * performance toggles change the data, redraw their check mark through the matching Check method
 * and then save; fullscreen goes to the device's screen instead. The language list is filled from
 * languages at start, and a pick comes back through the dropdown's listener to LanguageChange.
 * Transfer messages are polled on each update.
 */
#include "ui/MenuSettings.h"

#include "state/DataManager.h"
#include "state/SaveTransfer.h"
#include "battle/GameEvents.h"
#include "data/Localization.h"
#include "ui/PresentationHooks.h"

#include "engine/Dropdown.h"
#include "engine/Label.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

namespace {

void ShowExactly(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

// Points into the DataManager's own data, so writes through it change the live save; null when the
// world has no DataManager, which callers must check.
SaveData* Saved(const World& world) { return world.Single<DataManager>() ? &world.Single<DataManager>()->data : nullptr; }

}  // namespace

void MenuSettings::Awake() {
    // A menu that fails the claim returns before it adds a listener, so it never reacts to the
    // dropdown.
    if (!world().ClaimSingleOrLeave(this)) return;
    if (Dropdown* list = dropdown.Get()) {
        // The listener keeps a handle and tests it on each call, so a change that arrives after
        // the menu is gone does nothing.
        Handle<MenuSettings> self(this);
        list->onValueChanged.AddListener([self](int) {
            if (self) self->LanguageChange();
        });
    }
}

void MenuSettings::OnDestroy() {
    world().UnregisterSingle(this);
}

void MenuSettings::OnEnable() {
    PresentationHooks::PlayPopupOpenSound(world());
    CheckFullscreen();  // F11 may have switched it since the menu was last open
}

void MenuSettings::OnDisable() {
    PresentationHooks::PlayPopupCloseSound(world());
    // The notice that asks for a file closes with the menu, and so does the wait for one.
    if (DataManager* dm = world().Single<DataManager>()) dm->Transfer().StopImport();
}

void MenuSettings::Start() {
    CheckSound();
    CheckMusic();
    CheckPerformance();
    CheckFullscreen();
    FillLanguage();
}

void MenuSettings::Update() { ShowTransfer(); }

void MenuSettings::ShowTransfer() {
    const DataManager* dm = world().Single<DataManager>();
    Label* label = transferText.Get();
    // The label is rewritten only when the change count differs from the one last shown. Because
    // transferShown_ starts at -1, a first count of 0 also counts as new.
    if (!dm || !label || dm->Transfer().Changes() == transferShown_) return;
    transferShown_ = dm->Transfer().Changes();
    label->SetText(dm->Transfer().Last().message);
}

void MenuSettings::ExportSave() {
    if (DataManager* dm = world().Single<DataManager>()) dm->Transfer().Export();
    // Shows a result that is already there at once; one that comes later is picked up by Update.
    ShowTransfer();
}

void MenuSettings::ImportSave() {
    if (DataManager* dm = world().Single<DataManager>()) dm->Transfer().Import();
    ShowTransfer();
}

void MenuSettings::SaveNow(const World& world) {
    if (DataManager* dm = world.Single<DataManager>()) dm->Save();
}

void MenuSettings::CheckSound() {
    if (const SaveData* data = Saved(world())) ShowExactly(checkMarkSound, data->allowSound);
}

void MenuSettings::CheckMusic() {
    if (const SaveData* data = Saved(world())) ShowExactly(checkMarkMusic, data->allowMusic);
}

void MenuSettings::CheckPerformance() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    ShowExactly(checkMarkPerformance, dm->data.performance == kCappedRate);
    // Beyond drawing the check mark this applies the frame rate, so calling it from Start puts the
    // saved setting into effect.
    dm->SetFrameRate();
}

void MenuSettings::ToggleSound() {
    SaveData* data = Saved(world());
    if (!data) return;
    data->allowSound = !data->allowSound;
    CheckSound();
    PresentationHooks::AllowSounds(world(), data->allowSound);
    SaveNow(world());
}

void MenuSettings::ToggleMusic() {
    SaveData* data = Saved(world());
    if (!data) return;
    data->allowMusic = !data->allowMusic;
    // Back on, the battle's music routine makes a track audible again.
    if (!data->allowMusic) PresentationHooks::MuteMusic(world());
    CheckMusic();
    PresentationHooks::AllowMusic(world(), data->allowMusic);
    SaveNow(world());
}

void MenuSettings::TogglePerformance() {
    SaveData* data = Saved(world());
    if (!data) return;
    // Only -1 turns into 60; 60 or any other stored number turns into -1. CheckPerformance has to
    // come after this, since it reads the new value.
    data->performance = data->performance == kDisplayRate ? kCappedRate : kDisplayRate;
    CheckPerformance();
    SaveNow(world());
}

Screen* MenuSettings::DeviceScreen() const {
    DataManager* dm = world().Single<DataManager>();
    return dm ? &dm->services().screen : nullptr;
}

void MenuSettings::CheckFullscreen() {
    if (const Screen* screen = DeviceScreen()) ShowExactly(checkMarkFullscreen, screen->Fullscreen());
}

void MenuSettings::ToggleFullscreen() {
    // The window keeps this itself, beside the save (a device's state, not the player's progress).
    if (Screen* screen = DeviceScreen()) screen->SetFullscreen(!screen->Fullscreen());
    // Reads the state back from the screen, so the mark shows what the window reports rather than
    // what was asked for.
    CheckFullscreen();
}

void MenuSettings::FillLanguage() {
    Dropdown* list = dropdown.Get();
    if (!list) return;
    list->ClearOptions();
    std::vector<DropdownOption> options;
    options.reserve(languages.size());
    // Options keep the order of languages, because LanguageChange uses the dropdown's index
    // directly as an index into that list.
    for (const Language& l : languages) options.push_back(DropdownOption{l.name, l.flag});
    list->AddOptions(options);
    const SaveData* data = Saved(world());
    const std::string saved = data && data->language ? *data->language : std::string();
    // An unset or unlisted code selects entry 0 without changing the save; if a code is listed
    // twice, the later entry wins.
    int chosen = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == saved) chosen = static_cast<int>(i);
    // Set silently, since a notification would run LanguageChange and save a language the player
    // did not pick.
    list->SetValueWithoutNotify(chosen);
}

void MenuSettings::LanguageChange() {
    Dropdown* list = dropdown.Get();
    SaveData* data = Saved(world());
    // Nothing to choose from: the saved language stays.
    if (!list || !data || languages.empty()) return;
    const int index = list->value();
    if (index < 0 || index >= static_cast<int>(languages.size())) return;
    const std::string& code = languages[static_cast<size_t>(index)].code;
    data->language = code;
    // The lookup switches before the event goes out, so texts that rewrite themselves in response
    // already read the new language.
    if (Localization::current) Localization::current->SetLocale(code);
    GameEvents::LanguageChange(world()).Invoke();
    SaveNow(world());
}

}  // namespace qm
