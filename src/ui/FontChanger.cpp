#include "ui/FontChanger.h"

#include "state/DataManager.h"
#include "data/Localization.h"
#include "ui/Translator.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

void FontChanger::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
    Translator::UpdateShown();
}

void FontChanger::OnDestroy() {
    world().UnregisterSingle(this);
}

int FontChanger::FindIndex(const Label* comp) const {
    if (!comp) return -1;
    const auto it = std::find(normalFonts.begin(), normalFonts.end(), comp->font);
    return it == normalFonts.end() ? -1 : static_cast<int>(it - normalFonts.begin());
}

const std::vector<std::string>& FontChanger::FontsFor(std::string_view languageCode) const {
    if (languageCode == "ru-RU") return russianFonts;
    if (languageCode == "zh-CN") return chineseFonts;
    return normalFonts;
}

void FontChanger::SwitchFont(Label* comp, int index) const {
    if (!comp || index < 0) return;
    // The saved language; without a data manager (tools, tests) the lookup's locale, which start-up
    // and the settings menu keep equal to it.
    const DataManager* dm = world().Single<DataManager>();
    std::string language;
    if (dm && dm->data.language)
        language = *dm->data.language;
    else if (!dm && Localization::current)
        language = Localization::current->locale();
    const std::vector<std::string>& fonts = FontsFor(language);
    // Lists of unequal length are content mistakes; a slot one list lacks keeps the label's font.
    if (static_cast<size_t>(index) < fonts.size()) comp->font = fonts[static_cast<size_t>(index)];
}

}  // namespace qm
