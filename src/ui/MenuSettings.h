#pragma once
// The settings menu: sound, music, performance and fullscreen switches, the language list and the
// keys. A switch flips
// the saved flag, shows its check mark and saves the file at once (so a crash does not lose it).
// Picking a language saves it, switches the lookup and tells every shown text to write itself again.
// Its export and import buttons start the save transfer; the line under them tells how it went.

#include "engine/FieldTable.h"
#include "data/Language.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class Dropdown;
class Label;
class Screen;

class MenuSettings : public ComponentOf<MenuSettings> {
public:
    static constexpr int kCappedRate = 60;
    static constexpr int kDisplayRate = -1;
    /// The scene's settings menu; a second one removes its own object.

    ObjectRef checkMarkSound;
    ObjectRef checkMarkMusic;
    ObjectRef checkMarkPerformance;
    ObjectRef checkMarkFullscreen;
    Handle<Dropdown> dropdown;
    /// The line under the export and import buttons.
    Handle<Label> transferText;
    std::vector<Language> languages;

    template <typename V>
    static void Fields(V& v) {
        v.Link("checkMarkSound", &MenuSettings::checkMarkSound);
        v.Link("checkMarkMusic", &MenuSettings::checkMarkMusic);
        v.Link("checkMarkPerformance", &MenuSettings::checkMarkPerformance);
        v.Link("checkMarkFullscreen", &MenuSettings::checkMarkFullscreen);
        v.Link("dropdown", &MenuSettings::dropdown);
        v.Link("transferText", &MenuSettings::transferText);
        v.Value("languages", &MenuSettings::languages);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ToggleSound();
    void ToggleMusic();
    void TogglePerformance();
    void ToggleFullscreen();
    void LanguageChange();
    void CheckSound();
    void CheckMusic();
    void CheckPerformance();
    void CheckFullscreen();
    void FillLanguage();
    void ExportSave();
    void ImportSave();

private:
    static void SaveNow(const World& world);
    Screen* DeviceScreen() const;
    void ShowTransfer();

    int transferShown_ = -1;
};

}  // namespace qm
