/*
 * Keeps labels in the player's language by writing a translated key into each and switching its
 * font. Enabling a component puts it in a shared list, subscribes it to the language change and
 * writes its label at once; disabling or destroying it undoes the first two. UpdateShown rewrites
 * every label in the list.
 */
#include "ui/Translator.h"
#include "engine/World.h"

#include "battle/GameEvents.h"
#include "ui/FontChanger.h"
#include "data/Localization.h"

#include "engine/Label.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"

#include <cctype>

namespace qm {

bool Translator::IsKey(std::string_view text) {
    // Letters inside rich-text tags ("<color=#F2C94C>") are markup, not words.
    bool inTag = false;
    // "<b>12</b>" is no key, since its letters are all inside tags, while "x2" is one. The bytes
    // are read as unsigned because std::isalpha is undefined for the negative values a signed char
    // can give.
    for (unsigned char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag && std::isalpha(c)) return true;
    }
    return false;
}

std::vector<Translator*>& Translator::Shown() {
    static std::vector<Translator*> shown;
    return shown;
}

void Translator::UpdateShown() {
    const std::vector<Translator*> now = Shown();  // UpdateText never shows or hides, but stay safe
    for (Translator* t : now) t->UpdateText();
}

void Translator::OnEnable() {
    Shown().push_back(this);
    GameEvents::LanguageChange(world()).Add(this, [this] { UpdateText(); });
    UpdateText();
}

void Translator::OnDisable() {
    std::erase(Shown(), this);
    GameEvents::LanguageChange(world()).Remove(this);
}

void Translator::OnDestroy() {
    std::erase(Shown(), this);
    GameEvents::LanguageChange(world()).Remove(this);
}

void Translator::UpdateText() {
    Label* label = textField ? textField.Get() : gameObject().GetComponent<Label>();
    if (!label) return;
    if (const FontChanger* fonts = world().Single<FontChanger>()) {
        // Found here rather than only when shown: labels may wake before the scene's font changer.
        if (_index == -1) _index = fonts->FindIndex(label);
        fonts->SwitchFont(label, _index);
    }
    if (textValue.empty()) return;
    const std::string t = Tr(textValue);
    // Shaking wins when both flags are set.
    if (shake)
        label->SetText(RichText::Shaking(t));
    else if (bounce)
        label->SetText(RichText::Bouncing(t));
    else
        label->SetText(t);
}

}  // namespace qm
