#include "ui/Translator.h"

#include "battle/GameEvents.h"
#include "ui/FontChanger.h"
#include "ui/Localization.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"

#include <cctype>

namespace qm {

bool Translator::IsKey(std::string_view text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

void Translator::OnEnable() {
    GameEvents::languageChange.Add(this, [this] { UpdateText(); });
    UpdateText();
}

void Translator::OnDisable() { GameEvents::languageChange.Remove(this); }

void Translator::OnDestroy() { GameEvents::languageChange.Remove(this); }

void Translator::UpdateText() {
    Label* label = textField ? textField.Get() : gameObject().GetComponent<Label>();
    if (!label) return;
    if (const FontChanger* fonts = FontChanger::instance) {
        // Found here rather than only when shown: labels may wake before the scene's font changer.
        if (_index == -1) _index = fonts->FindIndex(label);
        fonts->SwitchFont(label, _index);
    }
    if (textValue.empty()) return;
    const std::string t = Tr(textValue);
    if (shake)
        label->SetText("<shake>" + t + "</shake>");
    else if (bounce)
        label->SetText("<bounce>" + t + "</bounce>");
    else
        label->SetText(t);
}

}  // namespace qm
