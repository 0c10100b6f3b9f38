#pragma once
// One language the settings menu offers: its name as its speakers write it, its locale code and
// the picture of its flag. Scene content of the settings menu.

#include "engine/FieldTable.h"
#include <string>

namespace qm {

struct Language {
    std::string name;
    std::string code;
    std::string flag;

    template <typename V>
    static void Fields(V& v) {
        v.Value("name", &Language::name);
        v.Value("code", &Language::code);
        v.Value("flag", &Language::flag);
        v.Require([](const Language& l) { return !l.code.empty() && !l.name.empty(); }, "a language needs a \"name\" and a \"code\"");
    }
};

}  // namespace qm
