/*
 * Builds a table of options and matches a command line against it. The registration methods append
 * entries to options_ and return the parser, so calls chain; Parse then walks the arguments once,
 * left to right, running handlers as it goes. The first error ends the walk, and whatever earlier
 * handlers stored stays stored. Handlers made from a reference write straight into the caller's
 * variable, which must therefore outlive the parser's use.
 */
#include "engine/OptionParser.h"

#include "engine/PrintableText.h"

#include <charconv>
#include <limits>

namespace qm {

OptionParser& OptionParser::Flag(std::string name, char shortName, std::function<void()> set) {
    options_.push_back({std::move(name), shortName, std::move(set), {}});
    return *this;
}

OptionParser& OptionParser::Value(std::string name, ValueHandler take) {
    options_.push_back({std::move(name), 0, {}, std::move(take)});
    return *this;
}

OptionParser& OptionParser::Value(std::string name, std::string& into) {
    return Value(std::move(name), [&into](const std::string& value) -> Result {
        into = value;
        return std::nullopt;
    });
}

OptionParser& OptionParser::OptionalValue(std::string name, ValueHandler take) {
    options_.push_back({std::move(name), 0, {}, std::move(take), true});
    return *this;
}

OptionParser& OptionParser::Operands(ValueHandler take) {
    operands_ = std::move(take);
    return *this;
}

// Scans in registration order, so with a duplicate name the first one registered wins.
const OptionParser::Option* OptionParser::Find(std::string_view name) const {
    for (const Option& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

const OptionParser::Option* OptionParser::FindShort(char name) const {
    for (const Option& o : options_)
        if (o.shortName == name) return &o;
    return nullptr;
}

std::string OptionParser::Error(const std::string& what) const {
    return prefix_ + what + (hint_.empty() ? "" : " (" + hint_ + ")");
}

std::optional<std::string> OptionParser::Parse(const std::vector<std::string>& args) const {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as operands. "-5" does not: it is looked up as a
        // short name unless "--" came before it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (!operands_) return Error("unexpected argument '" + PrintableText(arg) + "'");
            if (Result refused = operands_(arg)) return Error(*refused);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const bool isLong = arg[1] == '-';
        const size_t equals = isLong ? arg.find('=') : std::string::npos;
        // For "--speed=3" equals is 7, which gives the name "--speed" and later the value "3".
        // Without "=" it is npos and substr keeps the whole argument.
        const std::string name = arg.substr(0, equals);
        // Short names cannot be bundled: "-ab" is longer than two characters and is reported as
        // unknown.
        const Option* option = isLong ? Find(name.substr(2)) : (arg.size() == 2 ? FindShort(arg[1]) : nullptr);
        if (!option) return Error("unknown option '" + PrintableText(name) + "'");
        const std::string shown = "--" + option->name;
        if (option->flag) {
            if (equals != std::string::npos) return Error("option " + shown + " takes no value");
            option->flag();
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (option->valueOptional) {
            // An argument starting with "-" is left for the next round, so a negative number must
            // be written as "--name=-5".
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') value = args[++i];
        } else if (i + 1 < args.size()) {
            // A required value takes the next argument whatever it looks like, even "-5" or "--".
            value = args[++i];
        } else {
            return Error("option " + shown + " needs a value");
        }
        if (Result refused = option->value(value)) return Error("option " + shown + " " + *refused);
    }
    return std::nullopt;
}

OptionParser::ValueHandler OptionParser::Collect(std::vector<std::string>& into) {
    return [&into](const std::string& operand) -> Result {
        into.push_back(operand);
        return std::nullopt;
    };
}

// A high equal to the maximum of a common integer type means no real upper bound, so low 1 with
// high 2147483647 reads "a whole number >= 1", while high 10 reads "from 1 to 10".
std::string WholeNumberRange(long long low, unsigned long long high) {
    if (high == std::numeric_limits<unsigned long long>::max() ||
        high == static_cast<unsigned long long>(std::numeric_limits<long long>::max()) ||
        high == std::numeric_limits<unsigned int>::max() || high == static_cast<unsigned long long>(std::numeric_limits<int>::max()) ||
        high == static_cast<unsigned long long>(std::numeric_limits<long>::max()))
        return "a whole number >= " + std::to_string(low);
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

namespace {
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "12x" stops at the x and fails, though out already holds
    // 12, so callers must check the result first. Overflow is reported through ec.
    return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

bool ParseWholeNumber(std::string_view text, long long& out) { return ParseWhole(text, out); }
bool ParseWholeNumber(std::string_view text, unsigned long long& out) { return ParseWhole(text, out); }

}  // namespace qm
