#pragma once
// Fills "{0}", "{1}", ... in texts, many of which come from the backend: a placeholder that names
// no argument or is not well formed stays as written, so a bad text shows oddly but never breaks a
// panel. "{{" and "}}" stand for one brace.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TextFormat {
public:
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
        return Format(pattern, std::vector<std::string>(args));
    }
    /// A float in general form: at most 7 significant digits, no trailing zeros (0.9, 55, 1.5E+08).
    static std::string Number(float value);
    /// The text with every backslash removed (configuration texts carry stray escapes).
    static std::string WithoutBackslashes(std::string_view text);
};

}  // namespace qm
