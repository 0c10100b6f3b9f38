// The start-up options of the command line.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Feeds word lists to ParseCommandLine and checks the variant it gives back, which holds either
// AppOptions or a CommandLineError. Where the parse result is kept in a variable, the alternative
// is asserted before std::get reads it, because std::get on the wrong one throws
// std::bad_variant_access. The ads mode needs a second step: ResolveAdsMode joins the parsed
// options with an environment value and returns a mode or an error. Error messages are searched
// for a fragment, so the text around that fragment may change freely.
TEST(CommandLine, ReadsTheStartUpOptions) {
    const auto parsed =
        ParseCommandLine({"--headless", "--intro", "--backend", "http://b.example/", "--store-id",
                          "org.example.qm", "--config", "doc.json", "--data-dir", "d"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& o = std::get<AppOptions>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.intro);
    EXPECT_EQ(o.backendUrl, "http://b.example/");
    EXPECT_EQ(o.storeId, "org.example.qm");
    EXPECT_EQ(o.configFile, "doc.json");
    EXPECT_EQ(o.dataDir, "d");
    // Headless mode by itself leaves the intro off, so the true value above came from --intro.
    EXPECT_FALSE(std::get<AppOptions>(ParseCommandLine({"--headless"})).intro);
}

TEST(CommandLine, RejectsStartUpOptionsWithoutValues) {
    // The option is the last word here, so nothing follows that could be its value. The message
    // has to name the option that lacks one.
    for (const char* option : {"--backend", "--store-id", "--config"}) {
        const auto parsed = ParseCommandLine({"--headless", option});
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << option;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(option), std::string::npos);
    }
}

// With no option and no usable environment value, the front end decides: a headless run gets
// "nofill", a windowed run gets "fill". An empty environment string counts as unset, which is why
// the third row ends at "nofill".
TEST(CommandLine, TheVideoNetworkModeComesFromTheOptionThenTheEnvironmentThenTheFrontEnd) {
    const struct {
        std::vector<std::string> args;
        const char* environment;
        const char* mode;  // null: an error
    } cases[] = {
        {{"--headless", "--ads", "fill"}, "nofill", "fill"},
        {{"--headless"}, "late", "late"},
        {{"--headless"}, "", "nofill"},
        {{}, nullptr, "fill"},
        {{"--headless"}, "sometimes", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        // Parsing succeeds even in the "sometimes" row. A bad environment value is found by
        // ResolveAdsMode, whereas a bad --ads value already fails in the parser.
        ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
        const auto mode = ResolveAdsMode(std::get<AppOptions>(parsed), c.environment);
        // A null mode has to be kept away from the comparison, since comparing a std::string with
        // a null pointer is undefined.
        if (c.mode)
            EXPECT_EQ(std::get<std::string>(mode), c.mode) << (c.environment ? c.environment : "(unset)");
        else
            EXPECT_TRUE(std::holds_alternative<CommandLineError>(mode)) << c.environment;
    }
    const auto bad = ParseCommandLine({"--headless", "--ads", "always"});
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(bad));
    EXPECT_NE(std::get<CommandLineError>(bad).message.find("always"), std::string::npos);
}

TEST(CommandLine, ReadsTheWindowOptions) {
    const auto parsed =
        ParseCommandLine({"--window", "1280x720", "--show-fps", "--record", "session.txt"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& o = std::get<AppOptions>(parsed);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_TRUE(o.showFps);
    EXPECT_EQ(o.record, "session.txt");
    // An empty argument list is valid and gives a windowed start with the defaults.
    const AppOptions plain = std::get<AppOptions>(ParseCommandLine({}));
    EXPECT_EQ(plain.windowWidth, 0) << "no size fits the window to the display";
    EXPECT_FALSE(plain.showFps);
    EXPECT_TRUE(plain.record.empty());
}

TEST(CommandLine, RejectsBadWindowOptions) {
    // The size rows fail in two ways: the word does not have the form of two numbers around one x,
    // or a number is out of range, as 100 is for the width and 9000 for the height. Both give the
    // same message. The last row is a conflict between options: --record has its value, but a
    // headless run has no window.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--window"}, "--window needs a size WxH"},
        {{"--window", "1280"}, "--window needs a size WxH"},
        {{"--window", "1280x"}, "--window needs a size WxH"},
        {{"--window", "x720"}, "--window needs a size WxH"},
        {{"--window", "1280x720x3"}, "--window needs a size WxH"},
        {{"--window", "100x720"}, "--window needs a size WxH"},
        {{"--window", "1280x9000"}, "--window needs a size WxH"},
        {{"--record"}, "--record needs a value"},
        {{"--headless", "--record", "r.txt"}, "--record needs a window"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = ParseCommandLine(args);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << message;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(message), std::string::npos)
            << std::get<CommandLineError>(parsed).message;
    }
}

TEST(CommandLine, SimTakesItsOwnOptions) {
    const auto parsed = ParseCommandLine({"sim", "--waves", "20", "--seed", "7", "--config", "b.json",
                                          "--strategy", "towers", "--report", "r.html"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& o = std::get<AppOptions>(parsed);
    // The sim member is dereferenced below, so the test has to stop here when it is absent.
    ASSERT_TRUE(o.sim);
    // The word sim turns headless on by itself; --headless was not passed.
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.sim->waves, 20);
    // The seed and the configuration file are stored in AppOptions itself, while waves, strategy
    // and report belong to the sim part.
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.configFile, "b.json");
    EXPECT_EQ(o.sim->strategy, "towers");
    EXPECT_EQ(o.sim->report, "r.html");
    EXPECT_FALSE(std::get<AppOptions>(ParseCommandLine({"--headless"})).sim);
    EXPECT_TRUE(std::get<AppOptions>(ParseCommandLine({"sim", "--help"})).help) << "help needs no --waves";
}

TEST(CommandLine, SimRejectsBadUsage) {
    // A wave count has to be a number to its last character, so "3x" is refused rather than read
    // as 3. Rows about other options pass a valid --waves 3, so that the missing count is not the
    // error reported. An empty --report value is treated like a missing one, and --waves is
    // unknown unless sim comes first.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"sim"}, "--waves N is required"},
        {{"sim", "--waves", "0"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves", "-3"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves", "3x"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves", "3", "--seed", "s"}, "--seed needs a whole number"},
        {{"sim", "--waves", "3", "--strategy"}, "--strategy needs a value"},
        {{"sim", "--waves", "3", "--report", ""}, "--report needs a value"},
        {{"sim", "--waves", "3", "--script", "x"}, "unknown option '--script'"},
        {{"--waves", "3"}, "unknown option '--waves'"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = ParseCommandLine(args);
        // The word count helps to tell apart rows that expect the same message, such as two words
        // for a missing wave count and three for a bad one.
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << args.size() << " " << message;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(message), std::string::npos)
            << std::get<CommandLineError>(parsed).message;
    }
}

}  // namespace
}  // namespace qm
