#pragma once
// Composite formatting of translated texts: "{0}" takes the first argument, "{{" and "}}" are
// literal braces, and "{0:...}" or "{0,5}" take the argument as it is (the game formats numbers
// before it passes them). A malformed pattern gives nothing instead of throwing, so a broken
// translation can fall back to the English text.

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

private:
    /// Walks the pattern; `emit` receives literal text and `use` each placeholder's number.
    template <typename Emit, typename Use>
    static bool Walk(std::string_view pattern, Emit emit, Use use);
};

}  // namespace qm
