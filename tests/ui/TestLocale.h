#pragma once
// Switches the running game's lookup to a small German table, so that a test sees which of a
// panel's texts go through the lookup and which are written past it.

#include "data/Localization.h"
#include "data/PoCatalog.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

inline void UseGermanTable(const std::vector<std::pair<std::string, std::string>>& translations) {
    if (!Localization::current) throw std::logic_error("no lookup: the game is not running");
    std::string po;
    for (const auto& [english, german] : translations)
        po += "msgid \"" + english + "\"\nmsgstr \"" + german + "\"\n\n";
    Localization::current->SetTable("de-DE", PoCatalog::Parse(po));
    Localization::current->SetLocale("de-DE");
}

}  // namespace qm::test
