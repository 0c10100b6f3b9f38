#pragma once
// One language the settings menu offers: its name as its speakers write it, its locale code and
// the picture of its flag. Scene content of the settings menu.

#include <string>

namespace qm {

struct Language {
    std::string name;
    std::string code;
    std::string flag;
};

}  // namespace qm
