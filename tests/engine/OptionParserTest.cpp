// The GNU command line that every program and subcommand of the game reads.

#include "engine/OptionParser.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Collects what one parse stores. A count of 0 means the option was not given, since the parser
// accepts only 1 to 9.
struct Parsed {
    bool flag = false;
    std::string name;
    int count = 0;
    std::vector<std::string> operands;
};

// The callbacks refer to p, so it must outlive the returned parser. Without an operand handler a
// plain argument is an error, which is why the handler is optional here.
OptionParser Parser(Parsed& p, bool operands) {
    OptionParser parser("tool: ", "see tool --help");
    parser.Flag("flag", 'f', [&p] { p.flag = true; })
        .Value("name", p.name)
        .Value("count", OptionParser::Number(p.count, 1, 9));
    if (operands)
        parser.Operands([&p](const std::string& operand) -> OptionParser::Result {
            p.operands.push_back(operand);
            // An empty result means the operand was accepted; Parse reports success in the same
            // way.
            return std::nullopt;
        });
    return parser;
}

TEST(OptionParser, TakesValuesAfterAnEqualsSignOrAsTheNextArgument) {
    // "--name=" gives an empty value and leaves "x" as an operand. "a=b" is split off at the first
    // equals sign only. After "--" even "--flag" is an operand. A required value takes the next
    // argument whatever it looks like, so "--name --flag" stores "--flag" and sets no flag.
    const struct {
        std::vector<std::string> args;
        std::string name;
        int count;
        bool flag;
        std::vector<std::string> operands;
    } cases[] = {
        {{"--name=a", "--count=3"}, "a", 3, false, {}},
        {{"--name", "a", "--count", "3", "-f"}, "a", 3, true, {}},
        {{"--name=", "x", "--flag"}, "", 0, true, {"x"}},
        {{"--name=a=b", "in", "--", "--flag", "-"}, "a=b", 0, false, {"in", "--flag", "-"}},
        {{"--name", "--flag"}, "--flag", 0, false, {}},
    };
    for (const auto& c : cases) {
        Parsed p;
        const auto error = Parser(p, true).Parse(c.args);
        // The message is evaluated only when the assertion fails, so an empty error is not
        // dereferenced.
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(p.flag, c.flag);
        EXPECT_EQ(p.operands, c.operands);
    }
}

TEST(OptionParser, SaysWhatIsWrongWithTheOptionNamed) {
    // Each message is the constructor's first string, the complaint, and the second string in
    // brackets. An unknown option is quoted without its value, "3x" is refused although it starts
    // with a digit, and "-fv" is refused whole although "-f" exists.
    const struct {
        std::vector<std::string> args;
        bool operands;
        const char* error;
    } cases[] = {
        {{"--flag=yes"}, true, "tool: option --flag takes no value (see tool --help)"},
        {{"--name"}, true, "tool: option --name needs a value (see tool --help)"},
        {{"--count=0"}, true, "tool: option --count needs a whole number from 1 to 9 (see tool --help)"},
        {{"--count", "3x"}, true, "tool: option --count needs a whole number from 1 to 9 (see tool --help)"},
        {{"--count="}, true, "tool: option --count needs a whole number from 1 to 9 (see tool --help)"},
        {{"--colour=red"}, true, "tool: unknown option '--colour' (see tool --help)"},
        {{"-x"}, true, "tool: unknown option '-x' (see tool --help)"},
        {{"-fv"}, true, "tool: unknown option '-fv' (see tool --help)"},
        {{"file"}, false, "tool: unexpected argument 'file' (see tool --help)"},
    };
    for (const auto& c : cases) {
        Parsed p;
        const auto error = Parser(p, c.operands).Parse(c.args);
        ASSERT_TRUE(error) << c.args.front();
        EXPECT_EQ(*error, c.error);
    }
}

TEST(OptionParser, AnOptionalValueIsTakenOnlyWhenGiven) {
    // An optional value does not swallow an argument that looks like an option: "--times -f" gives
    // an empty value and sets the flag, unlike the required value of --name above.
    const struct {
        std::vector<std::string> args;
        bool seen;
        std::string value;
        bool flag;
    } cases[] = {
        {{"--times"}, true, "", false},
        {{"--times", "t.txt"}, true, "t.txt", false},
        {{"--times=t.txt", "-f"}, true, "t.txt", true},
        {{"--times", "-f"}, true, "", true},
        {{"-f"}, false, "", true},
    };
    for (const auto& c : cases) {
        bool seen = false, flag = false;
        // Differs from an empty string, so a case that expects "" passes only if the callback
        // really stored it.
        std::string value = "untouched";
        OptionParser parser("", "");
        parser.Flag("flag", 'f', [&] { flag = true; })
            .OptionalValue("times", [&](const std::string& v) -> OptionParser::Result {
                seen = true;
                value = v;
                return std::nullopt;
            });
        const std::string line = ::testing::PrintToString(c.args);
        ASSERT_EQ(parser.Parse(c.args), std::nullopt) << line;
        EXPECT_EQ(seen, c.seen) << line;
        // Without the option the callback does not run and the value keeps its start text, which
        // the "" in the last case would not match.
        if (c.seen) {
            EXPECT_EQ(value, c.value) << line;
        }
        EXPECT_EQ(flag, c.flag) << line;
    }
}

}  // namespace
}  // namespace qm
