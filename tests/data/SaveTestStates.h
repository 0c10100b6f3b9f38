#pragma once
// States and files for the save-file tests: the committed fixtures, random states that reach every
// field with awkward values, and the exact JSON form used to compare states bit for bit.

#include "data/SaveData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {

class SaveTestStates {
public:
    /// The fixtures made by the reference formatter (tests/fixtures/save/NAME.dat, NAME.exact.json).
    static const std::vector<std::string>& FixtureNames();
    static std::filesystem::path FixtureDir();
    static std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
    static std::vector<uint8_t> Fixture(const std::string& name) {
        return ReadFile(FixtureDir() / (name + ".dat"));
    }
    /// What the reference formatter read from the fixture, as exact JSON.
    static nlohmann::ordered_json FixtureExpected(const std::string& name);

    /// A state with every field set, random bit patterns in floats (NaNs included), nulls, empty and
    /// non-ASCII strings, empty and null lists. Valid for the platform: ticks within its range.
    static SaveData Random(uint64_t seed);

    /// A new empty directory for one test, removed first if a previous run left it.
    static std::filesystem::path TempDir(const std::string& name);

    /// The exact JSON tree of a state: compares NaNs and signed zeros by their bits.
    static nlohmann::ordered_json Exact(const SaveData& data);
};

}  // namespace qm
