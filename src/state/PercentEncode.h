#pragma once

#include <string>
#include <string_view>

namespace qm {

/// A query value in its safe form: letters, digits and "-._~" stay, every other byte becomes %XX
/// (upper-case hex). Ordinary identities, versions and numbers come out unchanged.
std::string PercentEncode(std::string_view value);

}  // namespace qm
