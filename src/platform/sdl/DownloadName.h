#pragma once
// The name a save file handed out gets: "<stem>-YYYY-MM-DD-HHMMSS<extension>" in local time, with
// "-2", "-3", ... before the extension for the further tries when a name is taken.

#include <ctime>
#include <string>
#include <string_view>

namespace qm {

std::string DownloadName(std::string_view stem, std::string_view extension, std::time_t when, int attempt = 1);

}  // namespace qm
