#pragma once

#include <filesystem>
#include <string_view>

namespace qm {

/// Checks a file name that must stay inside a base folder (the data directory, the assets) and
/// returns it as a relative path. Sub-folders are allowed ("locales/fr-FR"); an empty name, an
/// absolute path, a "." or ".." component, an empty component ("a//b", "dir/"), a backslash or a NUL
/// byte throws std::invalid_argument naming the offending text.
std::filesystem::path CheckedRelativePath(std::string_view name);

}  // namespace qm
