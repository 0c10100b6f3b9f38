#pragma once
// The command line as GNU programs read it, for every program and subcommand of the game: a long
// option takes its value as "--name=value" or as the next argument "--name value"; a flag takes none
// ("--flag=x" is an error); "-x" short names; "--" ends the options; everything else is an operand.
// A handler that refuses a value returns the reason, which the error names with the option.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qm {

class OptionParser {
public:
    /// The reason a value is refused, or nothing when it was taken.
    using Result = std::optional<std::string>;
    using ValueHandler = std::function<Result(const std::string& value)>;

    /// `prefix` starts every error ("sim: "); `helpHint` ends it ("see qm --help").
    OptionParser(std::string prefix, std::string helpHint) : prefix_(std::move(prefix)), hint_(std::move(helpHint)) {}

    /// A flag: "--name" (and "-s" when `shortName` is not 0).
    OptionParser& Flag(std::string name, char shortName, std::function<void()> set);
    /// An option with a value.
    OptionParser& Value(std::string name, ValueHandler take);
    /// Takes the value as it is.
    OptionParser& Value(std::string name, std::string& into);
    /// An option whose value may be left out: "--name=value", "--name value" when the next argument
    /// is not an option, or "--name" alone (the handler then gets an empty value).
    OptionParser& OptionalValue(std::string name, ValueHandler take);
    /// Operands, in order; without a handler an operand is an error.
    OptionParser& Operands(ValueHandler take);

    /// Nothing on success, else the one-line error.
    std::optional<std::string> Parse(const std::vector<std::string>& args) const;

    /// Operands kept in order.
    static ValueHandler Collect(std::vector<std::string>& into);
    /// A handler for a whole number of the given type; refuses text, signs where unsigned and range.
    template <typename T>
    static ValueHandler Number(T& into, T low, T high);

private:
    struct Option {
        std::string name;
        char shortName = 0;
        std::function<void()> flag;
        ValueHandler value;
        bool valueOptional = false;
    };
    const Option* Find(std::string_view name) const;
    const Option* FindShort(char name) const;
    std::string Error(const std::string& what) const;

    std::string prefix_;
    std::string hint_;
    std::vector<Option> options_;
    ValueHandler operands_;
};

/// "a whole number from L to H" for the errors of Number().
std::string WholeNumberRange(long long low, unsigned long long high);
bool ParseWholeNumber(std::string_view text, long long& out);
bool ParseWholeNumber(std::string_view text, unsigned long long& out);

template <typename T>
OptionParser::ValueHandler OptionParser::Number(T& into, T low, T high) {
    return [&into, low, high](const std::string& text) -> Result {
        using Wide = std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>;
        Wide wide{};
        if (!ParseWholeNumber(text, wide) || wide < static_cast<Wide>(low) || wide > static_cast<Wide>(high))
            return "needs " + WholeNumberRange(static_cast<long long>(low), static_cast<unsigned long long>(high));
        into = static_cast<T>(wide);
        return std::nullopt;
    };
}

}  // namespace qm
