/*
 * Turns the text of a gettext PO file into a list of entries with an index by msgid, and answers
 * lookups in it. Parse goes through the text line by line with one entry in progress; its finish
 * step checks that entry and either stores it or records an error. Errors carry the file name and
 * a line number and do not stop the parse, so one bad entry does not cost the rest. Find and
 * Translation only read the result.
 */
#include "ui/PoCatalog.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <optional>

namespace qm {

namespace {

// Dropping '\r' as well lets text with Windows line ends parse the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

/// The text of one quoted string, escapes resolved; nothing when it is not one.
std::optional<std::string> Unquote(std::string_view s) {
    s = Trim(s);
    // The size test keeps a lone quote from passing as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A bare quote inside means more than one string on the line, as in "a" "b".
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // The closing quote was itself escaped, as in "ab\", so the string never ended.
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

}  // namespace

bool PoCatalog::Entry::HasFlag(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

PoCatalog PoCatalog::Parse(std::string_view text, const std::string& name) {
    PoCatalog catalog;
    enum class Field { None, Id, Str };
    Entry current;
    // Flags stand in comment lines above their msgid, before the entry exists; they wait here
    // until the next msgid takes them, and finish leaves them alone.
    std::vector<std::string> pendingFlags;
    Field field = Field::None;
    bool haveId = false, haveStr = false;
    int lineNumber = 0;

    const auto error = [&](const std::string& why) {
        catalog.errors_.push_back(name + ":" + std::to_string(lineNumber) + ": " + why);
    };
    // Closes the entry in progress and resets the state for the next. Its errors use current.line,
    // where the msgid stood, because the loop has usually moved on by now.
    const auto finish = [&] {
        if (haveId && !haveStr) {
            catalog.errors_.push_back(name + ":" + std::to_string(current.line) + ": msgid without msgstr");
        } else if (haveId) {
            // A broken byte sequence would reach labels and the JSON dump; the English text stands in.
            const char* broken = !Utf8::IsValid(current.msgid)    ? "msgid"
                                 : !Utf8::IsValid(current.msgstr) ? "msgstr"
                                                                  : nullptr;
            if (broken) {
                std::string id;
                Utf8::AppendRepaired(id, current.msgid);
                catalog.errors_.push_back(name + ":" + std::to_string(current.line) + ": the " + broken + " of \"" +
                                          id + "\" is not valid UTF-8; the English text is used");
            } else if (!current.msgid.empty()) {
                // An entry with an empty msgid, such as the PO header, gets no place in the
                // catalog. Of two equal msgids the first stays and the later one is only reported.
                if (catalog.index_.count(current.msgid))
                    catalog.errors_.push_back(name + ":" + std::to_string(current.line) + ": duplicate msgid \"" +
                                              current.msgid + "\"");
                else {
                    // The index keeps a position, not a pointer, so it survives the growth of
                    // entries_. The size is the new entry's position only while it is read before
                    // the push_back.
                    catalog.index_.emplace(current.msgid, catalog.entries_.size());
                    catalog.entries_.push_back(current);
                }
            }
        }
        current = Entry{};
        haveId = haveStr = false;
        field = Field::None;
    };

    size_t pos = 0;
    // At the last line end is text.size(), so pos passes it and the loop ends, also after a branch
    // that continues.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty()) {
            // A blank line ends an entry only once it has its msgstr; one between msgid and msgstr
            // is tolerated.
            if (haveStr) finish();
            if (end == text.size()) break;
            continue;
        }
        if (line.front() == '#') {
            if (haveStr) finish();
            // "#, fuzzy, c-format" yields the two flags "fuzzy" and "c-format"; other comment
            // lines are skipped.
            if (line.size() > 1 && line[1] == ',') {
                std::string_view rest = line.substr(2);
                while (!rest.empty()) {
                    const size_t comma = rest.find(',');
                    const std::string_view flag = Trim(rest.substr(0, comma));
                    if (!flag.empty()) pendingFlags.emplace_back(flag);
                    if (comma == std::string_view::npos) break;
                    rest.remove_prefix(comma + 1);
                }
            }
            continue;
        }
        if (line.front() == '"') {
            const std::optional<std::string> piece = Unquote(line);
            if (!piece) error("malformed string");
            else if (field == Field::Id) current.msgid += *piece;
            else if (field == Field::Str) current.msgstr += *piece;
            else error("a string outside an entry");
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? std::string_view{} : line.substr(space);
        if (keyword == "msgid") {
            if (haveStr) finish();
            // The unfinished entry is dropped by the reset below, and the error names the line of
            // the new msgid.
            if (haveId) error("msgid without msgstr before it");
            current = Entry{};
            current.flags = std::move(pendingFlags);
            pendingFlags.clear();
            current.line = lineNumber;
            const std::optional<std::string> s = Unquote(value);
            if (!s) error("malformed msgid");
            // A malformed msgid becomes empty, so finish will not store it, yet haveId still lets
            // its msgstr pair up without a second error.
            current.msgid = s.value_or("");
            haveId = true;
            haveStr = false;
            field = Field::Id;
        } else if (keyword == "msgstr") {
            if (!haveId || haveStr) {
                error("msgstr without a msgid");
                continue;
            }
            const std::optional<std::string> s = Unquote(value);
            if (!s) error("malformed msgstr");
            current.msgstr = s.value_or("");
            haveStr = true;
            field = Field::Str;
        } else {
            error("unsupported keyword \"" + std::string(keyword) + "\"");
            // Strings that follow an unsupported keyword are then reported instead of being added
            // to the previous text.
            field = Field::None;
        }
        if (end == text.size()) break;
    }
    // The last entry may have no blank line or msgid after it to close it.
    if (haveId) finish();
    return catalog;
}

// The pointer leads into entries_, so it is good only while the catalog lives unchanged.
const PoCatalog::Entry* PoCatalog::Find(std::string_view msgid) const {
    auto it = index_.find(msgid);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Null when the entry is absent, untranslated or marked fuzzy, so a caller needs just one test
// before falling back to the msgid.
const std::string* PoCatalog::Translation(std::string_view msgid) const {
    const Entry* e = Find(msgid);
    if (!e || e->msgstr.empty() || e->HasFlag("fuzzy")) return nullptr;
    return &e->msgstr;
}

}  // namespace qm
