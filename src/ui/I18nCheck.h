#pragma once
// The translation tables against what the game shows: every key in use must have a translation in
// every language, every entry must be in use, placeholders must match the English text, and a
// label's text must fit its rect at its font size in every language, keep its words whole, stay on
// one line where its rect has room for one, and not run into another label, picture or control of
// its panel.
//
// Keys in use are found in three places, so that new texts are found once they follow the pattern:
// - scene content (scenes/game*.json): every Label "text" that holds a letter, every Translator
//   "textValue";
// - the shipped configuration (data.json): the members the menus show (kShownConfigMembers);
// - code: the string literal of each Tr("..."), TrFormat("...", ...) or TrNoop("...") call.

#include "engine/Math.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class Resources;

class I18nCheck {
public:
    /// Members of the configuration whose texts the menus show translated.
    static const std::vector<std::string>& ShownConfigMembers();

    struct Use {
        std::string key;
        std::string where;  ///< "scenes/game.json: Canvas/HUD/ButtonSpawn/SpawnText", "src/battle/GameWall.cpp:56"
    };
    struct Finding {
        std::string kind;  ///< missing, unused, placeholders, format-flag, table, overflow, split-word, wraps, overlap
        std::string text;  ///< one line for the report
    };
    /// Text size in canvas units: (text, font, font size, box width, wrap) -> width and height; nothing
    /// when it cannot be measured.
    using Measure = std::function<std::optional<Vec2>(const std::string&, const std::string&, float, float, bool)>;

    I18nCheck(const Resources& assets, std::vector<std::filesystem::path> sourceRoots)
        : assets_(assets), sourceRoots_(std::move(sourceRoots)) {}

    /// Without a measure the overflow check is skipped.
    void SetMeasure(Measure measure) { measure_ = std::move(measure); }

    /// Every use, in discovery order (a key may be used in several places).
    std::vector<Use> KeysInUse() const;
    std::vector<Finding> Run() const;

    /// The literals of Tr and TrFormat calls in one source text (comments skipped).
    static std::vector<std::pair<std::string, int>> CodeKeys(const std::string& source);

private:
    void SceneKeys(std::vector<Use>& out) const;
    void ConfigKeys(std::vector<Use>& out) const;
    void SourceKeys(std::vector<Use>& out) const;
    void Overflows(std::vector<Finding>& out) const;

    const Resources& assets_;
    std::vector<std::filesystem::path> sourceRoots_;
    Measure measure_;
};

}  // namespace qm
