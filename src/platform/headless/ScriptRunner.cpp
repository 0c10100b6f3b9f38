/*
 * Plays the parsed commands in order against the host and ends at the first failure with 1, or
 * with 0 when all have passed. Wait and frames step the host frame by frame, while an expect takes
 * a new dump and lets Check compare one value in it. The host's other actions answer with an error
 * text, empty for success, which is examined in one place after the switch.
 */
#include "platform/headless/ScriptRunner.h"

#include "engine/PrintableText.h"

#include <cmath>

namespace qm {

namespace {

/// The value at pointer, or nothing. An array index the state cannot have (beyond any size, "-",
/// a leading zero) finds nothing instead of throwing: it is a failed expectation, not a crash.
const nlohmann::ordered_json* Find(const nlohmann::ordered_json& state, const std::string& text) {
    try {
        const nlohmann::ordered_json::json_pointer pointer(text);
        // The result points into `state` and is good only as long as that lives.
        return state.contains(pointer) ? &state.at(pointer) : nullptr;
    } catch (const nlohmann::ordered_json::exception&) {
        return nullptr;
    }
}

}  // namespace

// Fills `found` whether or not the check passes. It relies on the parser having refused unknown
// operators and non-numbers for the ordering ones.
bool ScriptRunner::Check(const nlohmann::ordered_json& state, const ScriptCommand& c, std::string& found) {
    const nlohmann::ordered_json* value = Find(state, c.pointer);
    const bool present = value != nullptr;
    found = present ? value->dump() : "nothing";
    if (c.op == "exists") return present;
    if (c.op == "missing") return !present;
    // From here a missing value fails every operator, != included: a mistyped pointer can't pass
    // as "different".
    if (!present) return false;
    const auto& actual = *value;
    if (c.op == "==") return actual == c.value;
    if (c.op == "!=") return actual != c.value;
    if (!actual.is_number()) return false;
    // Both sides are compared as doubles, so 3 and 3.0 rank as equal here.
    const double a = actual.get<double>(), v = c.value.get<double>();
    if (c.op == "<") return a < v;
    if (c.op == "<=") return a <= v;
    if (c.op == ">") return a > v;
    return a >= v;
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, const std::string& fileName) {
    for (const ScriptCommand& c : commands) {
        auto failed = [&](const std::string& why) {
            err_ << fileName << ":" << c.line << ": " << why << "\n";
            return 1;
        };
        std::string error;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait: {
                // Rounds to the nearest frame. At 1/60 s a frame, 0.5 s gives 30 frames, 0.01 s
                // (0.6 of a frame) gives one and 0.005 s gives none.
                const long frames = std::lround(c.seconds / kFrameSeconds);
                for (long i = 0; i < frames && !host_.StopRequested(); ++i) host_.AdvanceFrame();
                break;
            }
            case ScriptCommand::Kind::Frames:
                for (long i = 0; i < c.frames && !host_.StopRequested(); ++i) host_.AdvanceFrame();
                break;
            case ScriptCommand::Kind::Tap:
                error = host_.Tap(c.target);
                break;
            case ScriptCommand::Kind::Drag:
                error = host_.Drag(c.target, c.dragTo);
                break;
            case ScriptCommand::Kind::Key:
                error = host_.Key(c.target);
                break;
            case ScriptCommand::Kind::ExportSave:
                error = host_.ExportSave(c.target);
                break;
            case ScriptCommand::Kind::ImportSave:
                error = host_.ImportSave(c.target);
                break;
            case ScriptCommand::Kind::Dump:
                // Out at once: a reader that watches the run (or kills it) sees every dump printed.
                out_ << host_.Dump().dump() << "\n" << std::flush;
                break;
            case ScriptCommand::Kind::Expect: {
                std::string found;
                if (!Check(host_.Dump(), c, found)) {
                    std::string expected = c.pointer + " " + c.op;
                    // Exists and missing carry no value and print none. The operator test keeps a
                    // real null visible, as in "/a == null".
                    if (!c.value.is_null() || c.op == "==" || c.op == "!=") expected += " " + c.value.dump();
                    return failed("expectation failed: expected " + PrintableText(expected) + ", found " +
                                  PrintableText(found));
                }
                break;
            }
        }
        if (!error.empty()) return failed(PrintableText(c.text) + ": " + PrintableText(error));
        // Looked at after each command, the last one too, so a quit during the script fails the
        // run even if no expectation did.
        if (host_.StopRequested()) return failed("stopped by a quit request");
    }
    out_.flush();
    return 0;
}

}  // namespace qm
