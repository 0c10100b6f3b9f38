#pragma once
// How often a part occurs in a text, for tests that count the elements of a page.

#include <cstddef>
#include <string>

namespace qm::test {

inline size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace qm::test
