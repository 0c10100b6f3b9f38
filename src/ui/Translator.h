#pragma once
// Writes its label's text in the player's language and font. While shown it listens for the
// language change and writes the text again. An empty key leaves the text to the code that writes
// it and only switches the font. Every label that scene content gives a text gets one.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Label;

class Translator : public ComponentOf<Translator> {
public:
    /// Unset: the label on the same object (so that copies of a template write their own label).
    Handle<Label> textField;
    /// The English text to translate; empty: the text is not set here.
    std::string textValue;
    bool bounce = false;
    bool shake = false;

    template <typename V>
    static void Fields(V& v) {
        v.Value("textValue", &Translator::textValue);
        v.Value("bounce", &Translator::bounce);
        v.Value("shake", &Translator::shake);
        v.Link("textField", &Translator::textField);
    }
    /// The label's font slot, found on first show (-1 until then, and for a font of no list).
    int _index = -1;

    /// Whether a text written in scene content is a key to translate: it holds a letter. Numbers
    /// and symbols such as "0", "1/10" or "⚙" are left to the code that writes the label.
    static bool IsKey(std::string_view text);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateText();
    /// Writes every shown translator again: the font changer calls it when it wakes after labels
    /// that were shown before it.
    static void UpdateShown();

private:
    static std::vector<Translator*>& Shown();
};

}  // namespace qm
