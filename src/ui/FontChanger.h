#pragma once
// Swaps each label's font for the matching font of the player's language. Three parallel lists: the
// font at a position of normalFonts has its Chinese and Russian counterparts at the same position
// (that position is a label's font slot). One per scene; a second one removes its own object.

#include "engine/FieldTable.h"
#include "engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Label;

class FontChanger : public ComponentOf<FontChanger> {
public:

    std::vector<std::string> normalFonts;
    std::vector<std::string> chineseFonts;
    std::vector<std::string> russianFonts;

    template <typename V>
    static void Fields(V& v) {
        v.Value("normalFonts", &FontChanger::normalFonts);
        v.Value("chineseFonts", &FontChanger::chineseFonts);
        v.Value("russianFonts", &FontChanger::russianFonts);
        v.Require([](const FontChanger& c) { return c.chineseFonts.size() == c.normalFonts.size() && c.russianFonts.size() == c.normalFonts.size(); }, "FontChanger: the three font lists must be equally long");
    }

    void Awake() override;
    void OnDestroy() override;

    /// The label's font slot: the position of its font in normalFonts, -1 when it is none of them.
    int FindIndex(const Label* comp) const;
    /// Gives the label the font of slot `index` for the saved language; nothing for no label or a
    /// slot below 0 (or past the list).
    void SwitchFont(Label* comp, int index) const;
    /// The list that serves a locale code.
    const std::vector<std::string>& FontsFor(std::string_view languageCode) const;
};

}  // namespace qm
