#pragma once
// One parsed line of a headless driver script.

#include <string>

#include <nlohmann/json.hpp>

namespace qm {

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Drag, Key, Dump, Expect, ExportSave, ImportSave };
    Kind kind = Kind::Dump;
    int line = 0;
    double seconds = 0;    // wait
    long frames = 0;       // frames
    std::string target;    // tap, drag (from), key, export-save and import-save (a file path)
    std::string dragTo;    // drag
    std::string pointer;   // expect: a JSON pointer into the dump
    std::string op;        // expect: == != < <= > >= exists missing
    nlohmann::ordered_json value;  // expect
    std::string text;      // the line as written, for messages
};

}  // namespace qm
