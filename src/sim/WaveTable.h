#pragma once
// The per-wave table of `qm sim`, one fixed-width text row per wave.

#include "sim/WaveRecord.h"

#include <string>
#include <vector>

namespace qm {

class WaveTable {
public:
    static std::string Header();
    static std::string Row(const WaveRecord& wave);
    /// "3:2 4:1": two towers of level 3 and one of level 4, lowest level first; "-" for none.
    static std::string Towers(const std::vector<int>& towersByLevel);
    /// The same table as Markdown, for the README.
    static std::string Markdown(const std::vector<WaveRecord>& waves);
};

}  // namespace qm
