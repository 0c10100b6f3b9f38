#include "platform/headless/ScriptParser.h"

#include "engine/PrintableText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace qm {
namespace {

std::string Trim(const std::string& s) {
    // The set includes \r because getline removes only the newline, so a file with Windows line
    // endings reads the same.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the first word; the rest keeps its inner spacing (JSON values may contain blanks).
std::pair<std::string, std::string> SplitWord(const std::string& s) {
    // Given `/a == "x y"`, one split yields `/a` and `== "x y"`; splitting that rest yields `==`
    // and `"x y"` whole.
    const size_t space = s.find_first_of(" \t");
    if (space == std::string::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

// A day of game time: a longer wait or run is a typo, and would hold a test until it is killed.
constexpr double kMaxWaitSeconds = 86'400;
// 86400 s at 60 frames each is 5184000, a value that fits a long even where it has 32 bits, so the
// later cast cannot overflow.
constexpr double kMaxFrames = kMaxWaitSeconds * 60;
// Deeper values than a dump ever holds are refused before the tree's recursive copies see them.
constexpr int kMaxValueDepth = 64;

struct ValueRefused {
    std::string reason;
};

/// The JSON value of an expect line; refused when nested too deep. (The reader itself refuses a
/// number beyond the double range.)
nlohmann::ordered_json ParseValue(const std::string& text) {
    using Json = nlohmann::ordered_json;
    // `depth` counts the containers already open around the one starting.
    const Json::parser_callback_t guard = [](int depth, Json::parse_event_t event, Json&) {
        // The outermost container starts at depth 0, so 64 levels pass and the 65th, starting at
        // depth 64, throws. Returning false instead would only discard that value and go on
        // parsing.
        if ((event == Json::parse_event_t::array_start || event == Json::parse_event_t::object_start) &&
            depth >= kMaxValueDepth)
            throw ValueRefused{"nested deeper than " + std::to_string(kMaxValueDepth) + " levels"};
        return true;
    };
    // With exceptions switched off, malformed text comes back as a discarded value for the caller
    // to test; the guard's own throw still gets through.
    return Json::parse(text, guard, false);
}

std::string Quoted(const std::string& s) { return "'" + PrintableText(s, 60) + "'"; }

// The end check rejects trailing text, so "1.5s" fails, as does an empty string. from_chars also
// reads "inf" and "nan", hence the finiteness test.
bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::istream& in, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& reason) {
            throw ScriptError(fileName, lineNo, reason + ": '" + PrintableText(line) + "'");
        };
        auto [word, rest] = SplitWord(line);
        ScriptCommand c;
        c.line = lineNo;
        c.text = line;
        if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!ParseNumber(rest, c.seconds) || c.seconds < 0) fail("wait needs a number of seconds >= 0");
            if (c.seconds > kMaxWaitSeconds) fail("wait is longer than a day (86400 seconds)");
        } else if (word == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            double n = 0;
            if (!ParseNumber(rest, n) || n < 0 || n != std::floor(n)) fail("frames needs a whole number >= 0");
            if (n > kMaxFrames) fail("frames is more than a day of frames (5184000)");
            c.frames = static_cast<long>(n);
        } else if (word == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            // The rest of the line: object names may hold spaces ("Dropdown List/Item 1: Deutsch").
            if (rest.empty()) fail("tap needs one scene path");
            c.target = rest;
        } else if (word == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            auto [from, to] = SplitWord(rest);
            if (from.empty() || to.empty() || to.find_first_of(" \t") != std::string::npos)
                fail("drag needs two scene paths");
            c.target = from;
            c.dragTo = to;
        } else if (word == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) fail("key needs one key name");
            c.target = rest;
        } else if (word == "export-save" || word == "import-save") {
            c.kind = word == "export-save" ? ScriptCommand::Kind::ExportSave : ScriptCommand::Kind::ImportSave;
            // The rest of the line, as for tap: a path may hold spaces.
            if (rest.empty()) fail(word + " needs one file path");
            c.target = rest;
        } else if (word == "dump") {
            c.kind = ScriptCommand::Kind::Dump;
            if (!rest.empty()) fail("dump takes no arguments");
        } else if (word == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            auto [pointer, afterPointer] = SplitWord(rest);
            auto [op, value] = SplitWord(afterPointer);
            if (pointer.empty() || (pointer[0] != '/')) fail("expect needs a JSON pointer starting with '/'");
            try {
                (void)nlohmann::ordered_json::json_pointer(pointer);
            } catch (const std::exception&) {
                fail("expect: " + Quoted(pointer) + " is not a valid JSON pointer");
            }
            c.pointer = pointer;
            c.op = op;
            if (op == "exists" || op == "missing") {
                if (!value.empty()) fail("expect " + op + " takes no value");
            } else if (op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=") {
                if (value.empty()) fail("expect " + op + " needs a JSON value");
                try {
                    c.value = ParseValue(value);
                } catch (const ValueRefused& refused) {
                    fail("expect: the value is " + refused.reason);
                }
                if (c.value.is_discarded()) fail("expect: " + Quoted(value) + " is not a JSON value (quote strings)");
                if (op != "==" && op != "!=" && !c.value.is_number()) fail("expect " + op + " needs a number");
            } else {
                fail("expect needs an operator: == != < <= > >= exists missing");
            }
        } else {
            fail("unknown command " + Quoted(word) + " (wait, frames, tap, drag, key, export-save, import-save, dump, expect)");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace qm
