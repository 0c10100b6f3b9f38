#include "platform/headless/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace qm {
namespace {

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the first word; the rest keeps its inner spacing (JSON values may contain blanks).
std::pair<std::string, std::string> SplitWord(const std::string& s) {
    const size_t space = s.find_first_of(" \t");
    if (space == std::string::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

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
        auto fail = [&](const std::string& reason) { throw ScriptError(fileName, lineNo, reason + ": '" + line + "'"); };
        auto [word, rest] = SplitWord(line);
        ScriptCommand c;
        c.line = lineNo;
        c.text = line;
        if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!ParseNumber(rest, c.seconds) || c.seconds < 0) fail("wait needs a number of seconds >= 0");
        } else if (word == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            double n = 0;
            if (!ParseNumber(rest, n) || n < 0 || n != std::floor(n)) fail("frames needs a whole number >= 0");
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
                fail("expect: '" + pointer + "' is not a valid JSON pointer");
            }
            c.pointer = pointer;
            c.op = op;
            if (op == "exists" || op == "missing") {
                if (!value.empty()) fail("expect " + op + " takes no value");
            } else if (op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=") {
                if (value.empty()) fail("expect " + op + " needs a JSON value");
                c.value = nlohmann::ordered_json::parse(value, nullptr, false);
                if (c.value.is_discarded()) fail("expect: '" + value + "' is not a JSON value (quote strings)");
                if (op != "==" && op != "!=" && !c.value.is_number()) fail("expect " + op + " needs a number");
            } else {
                fail("expect needs an operator: == != < <= > >= exists missing");
            }
        } else {
            fail("unknown command '" + word + "' (wait, frames, tap, drag, key, dump, expect)");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace qm
