#pragma once
// Composite formatting of texts: "{0}" takes the first argument, "{{" and "}}" are literal braces.
// Two contracts: Apply is strict ("{0:...}" or "{0,5}" take the argument as it is; a malformed
// pattern gives nothing, so a broken translation can fall back to the English text); Format is
// lenient for texts that come from the backend (a placeholder that names no argument or is not well
// formed stays as written, so a bad text shows oddly but never breaks a panel).

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TextFormat {
public:
    /// The pattern with its placeholders filled; nothing when a brace is unmatched, a placeholder
    /// is not a number or names an argument that was not given.
    static std::optional<std::string> Apply(std::string_view pattern, const std::vector<std::string>& args);
    /// The argument numbers the pattern uses; nothing when it is malformed.
    static std::optional<std::set<int>> Placeholders(std::string_view pattern);

    /// The pattern with each well-formed placeholder that names an argument filled; the rest as written.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
        return Format(pattern, std::vector<std::string>(args));
    }
    /// A float in general form: at most 7 significant digits, no trailing zeros (0.9, 55, 1.5E+08).
    static std::string Number(float value);
    /// A money text set inside a sentence or a count: without the blank an empty suffix leaves at its
    /// end ("100 " gives "100", "1 K" stays), so no double space and "0/50", not "0 /50 ".
    static std::string Inline(std::string_view money);
    /// The text with every backslash removed (configuration texts carry stray escapes).
    static std::string WithoutBackslashes(std::string_view text);

private:
    /// Walks the pattern; `emit` receives literal text and `use` each placeholder's number.
    template <typename Emit, typename Use>
    static bool Walk(std::string_view pattern, Emit emit, Use use);
};

}  // namespace qm
