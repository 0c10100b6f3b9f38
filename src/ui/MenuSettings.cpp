#include "ui/MenuSettings.h"

#include "app/DataManager.h"
#include "battle/GameEvents.h"
#include "ui/Localization.h"
#include "ui/PresentationHooks.h"

#include "engine/Dropdown.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

namespace {

void ShowExactly(const ObjectRef& object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

SaveData* Saved() { return DataManager::instance ? &DataManager::instance->data : nullptr; }

}  // namespace

MenuSettings* MenuSettings::instance = nullptr;

void MenuSettings::Awake() {
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (Dropdown* list = dropdown.Get()) {
        Handle<MenuSettings> self(this);
        list->onValueChanged.AddListener([self](int) {
            if (self) self->LanguageChange();
        });
    }
}

void MenuSettings::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuSettings::OnEnable() {
    PresentationHooks::PlayPopupOpenSound();
    CheckFullscreen();  // F11 may have switched it since the menu was last open
}

void MenuSettings::OnDisable() { PresentationHooks::PlayPopupCloseSound(); }

void MenuSettings::Start() {
    CheckSound();
    CheckMusic();
    CheckPerformance();
    CheckFullscreen();
    FillLanguage();
}

void MenuSettings::SaveNow() {
    if (DataManager* dm = DataManager::instance) dm->Save();
}

void MenuSettings::CheckSound() {
    if (const SaveData* data = Saved()) ShowExactly(checkMarkSound, data->allowSound);
}

void MenuSettings::CheckMusic() {
    if (const SaveData* data = Saved()) ShowExactly(checkMarkMusic, data->allowMusic);
}

void MenuSettings::CheckPerformance() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    ShowExactly(checkMarkPerformance, dm->data.performance == kCappedRate);
    dm->SetFrameRate();
}

void MenuSettings::ToggleSound() {
    SaveData* data = Saved();
    if (!data) return;
    data->allowSound = !data->allowSound;
    CheckSound();
    PresentationHooks::AllowSounds(data->allowSound);
    SaveNow();
}

void MenuSettings::ToggleMusic() {
    SaveData* data = Saved();
    if (!data) return;
    data->allowMusic = !data->allowMusic;
    // Back on, the battle's music routine makes a track audible again.
    if (!data->allowMusic) PresentationHooks::MuteMusic();
    CheckMusic();
    PresentationHooks::AllowMusic(data->allowMusic);
    SaveNow();
}

void MenuSettings::TogglePerformance() {
    SaveData* data = Saved();
    if (!data) return;
    data->performance = data->performance == kDisplayRate ? kCappedRate : kDisplayRate;
    CheckPerformance();
    SaveNow();
}

Screen* MenuSettings::DeviceScreen() {
    DataManager* dm = DataManager::instance;
    return dm ? &dm->services().screen : nullptr;
}

void MenuSettings::CheckFullscreen() {
    if (const Screen* screen = DeviceScreen()) ShowExactly(checkMarkFullscreen, screen->Fullscreen());
}

void MenuSettings::ToggleFullscreen() {
    // The window keeps this itself, beside the save (a device's state, not the player's progress).
    if (Screen* screen = DeviceScreen()) screen->SetFullscreen(!screen->Fullscreen());
    CheckFullscreen();
}

void MenuSettings::FillLanguage() {
    Dropdown* list = dropdown.Get();
    if (!list) return;
    list->ClearOptions();
    std::vector<DropdownOption> options;
    options.reserve(languages.size());
    for (const Language& l : languages) options.push_back(DropdownOption{l.name, l.flag});
    list->AddOptions(options);
    const SaveData* data = Saved();
    const std::string saved = data && data->language ? *data->language : std::string();
    int chosen = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == saved) chosen = static_cast<int>(i);
    list->SetValueWithoutNotify(chosen);
}

void MenuSettings::LanguageChange() {
    Dropdown* list = dropdown.Get();
    SaveData* data = Saved();
    // Nothing to choose from: the saved language stays.
    if (!list || !data || languages.empty()) return;
    const int index = list->value();
    if (index < 0 || index >= static_cast<int>(languages.size())) return;
    const std::string& code = languages[static_cast<size_t>(index)].code;
    data->language = code;
    if (Localization::current) Localization::current->SetLocale(code);
    GameEvents::languageChange.Invoke();
    SaveNow();
}

}  // namespace qm
