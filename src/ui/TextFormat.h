#pragma once
// Fills the placeholders {0}, {1}, ... of a display text. A placeholder without an argument, and any
// other brace, stays as written.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

std::string FormatText(std::string_view format, const std::vector<std::string>& args);

}  // namespace qm
