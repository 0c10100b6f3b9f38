#pragma once
// One gettext catalogue (.po text): the English text is the message id, the translation its
// message string. Read by our own small parser over the shipped resources: entries with msgid,
// msgstr, flags ("#, csharp-format", "#, fuzzy") and multi-line strings with C escapes. Plural forms
// and contexts are not used by the game and are reported as errors. The header entry (msgid "") is
// kept apart.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class PoCatalog {
public:
    struct Entry {
        std::string msgid;
        std::string msgstr;
        std::vector<std::string> flags;
        int line = 0;  ///< where the msgid stands, 1-based
        bool HasFlag(std::string_view flag) const;
    };

    /// Parses `text`; problems go to errors() as "NAME:LINE: reason", and the entries read so far stay.
    static PoCatalog Parse(std::string_view text, const std::string& name = "po");

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::string>& errors() const { return errors_; }
    /// The entry of this message id; nullptr when there is none.
    const Entry* Find(std::string_view msgid) const;
    /// The translation; nullptr when the id is absent, its translation is empty or it is fuzzy.
    const std::string* Translation(std::string_view msgid) const;

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
    std::vector<std::string> errors_;
};

}  // namespace qm
