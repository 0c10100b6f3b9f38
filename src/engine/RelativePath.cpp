/*
 * Checks the whole name first, then each component between slashes, and throws at the first rule
 * broken; only a name that passes everything becomes a path.
 */
#include "engine/RelativePath.h"

#include <stdexcept>
#include <string>

namespace qm {
namespace {
[[noreturn]] void Refuse(std::string_view name, const char* why) {
    throw std::invalid_argument("file name \"" + std::string(name) + "\" refused: " + why);
}
}  // namespace

std::filesystem::path CheckedRelativePath(std::string_view name) {
    if (name.empty()) Refuse(name, "empty");
    if (name.front() == '/') Refuse(name, "absolute path");
    if (name.find('\0') != std::string_view::npos) Refuse(name, "contains a NUL byte");
    if (name.find('\\') != std::string_view::npos) Refuse(name, "contains a backslash");
    size_t start = 0;
    // The <= gives a trailing slash one more round: for "dir/" start becomes 4, equal to the size,
    // and the empty last component is refused.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) Refuse(name, "empty path component");
        if (part == "." || part == "..") Refuse(name, "\".\" or \"..\" component");
        start = end + 1;
    }
    return std::filesystem::path(name);
}

}  // namespace qm
