#pragma once
// The settings menu: sound, music, performance and fullscreen switches, the language list and the
// keys. A switch flips
// the saved flag, shows its check mark and saves the file at once (so a crash does not lose it).
// Picking a language saves it, switches the lookup and tells every shown text to write itself again.

#include "engine/FieldTable.h"
#include "data/Language.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class Dropdown;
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
    std::vector<Language> languages;

    template <typename V>
    static void Fields(V& v) {
        v.Link("checkMarkSound", &MenuSettings::checkMarkSound);
        v.Link("checkMarkMusic", &MenuSettings::checkMarkMusic);
        v.Link("checkMarkPerformance", &MenuSettings::checkMarkPerformance);
        v.Link("checkMarkFullscreen", &MenuSettings::checkMarkFullscreen);
        v.Link("dropdown", &MenuSettings::dropdown);
        v.Value("languages", &MenuSettings::languages);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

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

private:
    static void SaveNow(const World& world);
    Screen* DeviceScreen() const;
};

}  // namespace qm
