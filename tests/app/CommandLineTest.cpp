// The start-up options of the command line.

#include "app/CommandLine.h"
#include "app/LocalClock.h"

#include "engine/WallClock.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(CommandLine, ReadsTheStartUpOptions) {
    const auto parsed =
        ParseCommandLine({"--headless", "--intro", "--backend", "http://b.example/", "--store-id",
                          "org.example.qm", "--config", "doc.json", "--data-dir", "d"});
    // The result is a variant of options or error, and std::get on the wrong one throws, so the
    // kind is asserted first.
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& o = std::get<AppOptions>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.intro);
    EXPECT_EQ(o.backendUrl, "http://b.example/");
    EXPECT_EQ(o.storeId, "org.example.qm");
    EXPECT_EQ(o.configFile, "doc.json");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_FALSE(std::get<AppOptions>(ParseCommandLine({"--headless"})).intro);
}

TEST(CommandLine, ReadsBothGnuFormsOfAValue) {
    // Joined values, a separate one and bare flags are mixed, so a parser that consumes one
    // argument too many or too few goes wrong on what follows.
    const auto parsed = ParseCommandLine({"--seed=3", "--window=800x600", "--data-dir", "d", "--fullscreen",
                                          "--clock=2027-01-05T10:00:00", "--frames=5", "--headless"});
    // The streamed text is evaluated only when the assertion fails, which is when the variant does
    // hold an error; on success this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << std::get<CommandLineError>(parsed).message;
    const AppOptions& o = std::get<AppOptions>(parsed);
    EXPECT_EQ(o.seed, 3u);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.clockStart);
    EXPECT_EQ(o.frames, 5);
    const auto sim = ParseCommandLine({"sim", "--waves=2", "--seed=4"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(sim)) << std::get<CommandLineError>(sim).message;
    EXPECT_EQ(std::get<AppOptions>(sim).sim->waves, 2);
    EXPECT_EQ(std::get<AppOptions>(sim).seed, 4u);
    // The = form must not slip a value into a flag: --headless=yes is an error, not a headless
    // run.
    const auto flag = ParseCommandLine({"--headless=yes"});
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(flag));
    EXPECT_EQ(std::get<CommandLineError>(flag).message, "option --headless takes no value (see --help)");
}

TEST(CommandLine, RejectsStartUpOptionsWithoutValues) {
    for (const char* option : {"--backend", "--store-id", "--config"}) {
        const auto parsed = ParseCommandLine({"--headless", option});
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << option;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(option), std::string::npos);
    }
}

TEST(CommandLine, TheVideoNetworkModeComesFromTheOptionThenTheEnvironmentThenTheFrontEnd) {
    // The rows follow the order of precedence: --ads fill beats nofill in the environment, late in
    // the environment beats the headless default, an empty variable counts as unset and gives
    // nofill, and with neither --headless nor a variable the mode is fill. An unknown word in the
    // variable is an error.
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
        // Parsing succeeds for the row with the bad variable too, since ParseCommandLine is not
        // given the environment; ResolveAdsMode is what rejects it.
        ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
        const auto mode = ResolveAdsMode(std::get<AppOptions>(parsed), c.environment);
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
        ParseCommandLine({"--window", "1280x720", "--show-fps", "--record", "session.txt", "--frame-times", "t.txt",
                          "--script", "s.txt"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& o = std::get<AppOptions>(parsed);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_TRUE(o.showFps);
    EXPECT_EQ(o.record, "session.txt");
    EXPECT_TRUE(o.frameTimes);
    EXPECT_EQ(o.frameTimesFile, "t.txt");
    EXPECT_EQ(o.script, "s.txt") << "a measured window plays a script in its own renderer";
    const AppOptions plain = std::get<AppOptions>(ParseCommandLine({}));
    EXPECT_EQ(plain.windowWidth, 0) << "no size fits the window to the display";
    EXPECT_FALSE(plain.showFps);
    EXPECT_TRUE(plain.record.empty());
}

TEST(CommandLine, RejectsBadWindowOptions) {
    // Both numbers must be there, nothing may follow them, and sizes have limits: 100 is too
    // narrow and 9000 too high, while 800x600 and 1280x720 pass above. The last rows are about
    // combinations: --record and --frame-times are refused with --headless, and --script needs one
    // of three companions.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--window"}, "--window needs a value"},
        {{"--window", "1280"}, "--window needs a size WxH"},
        {{"--window", "1280x"}, "--window needs a size WxH"},
        {{"--window", "x720"}, "--window needs a size WxH"},
        {{"--window", "1280x720x3"}, "--window needs a size WxH"},
        {{"--window", "100x720"}, "--window needs a size WxH"},
        {{"--window", "1280x9000"}, "--window needs a size WxH"},
        {{"--record"}, "--record needs a value"},
        {{"--headless", "--record", "r.txt"}, "--record needs a window"},
        {{"--headless", "--frame-times", "t.txt"}, "--frame-times needs a window"},
        {{"--script", "s.txt"}, "--script needs --headless, --screenshot or --frame-times"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = ParseCommandLine(args);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << message;
        // The expected text is searched for within the message, so the wording around it can
        // change without touching the table.
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(message), std::string::npos)
            << std::get<CommandLineError>(parsed).message;
    }
}

TEST(CommandLine, SimTakesItsOwnOptions) {
    const auto parsed = ParseCommandLine({"sim", "--waves", "20", "--seed", "7", "--config", "b.json",
                                          "--strategy", "towers", "--report", "r.html"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    const AppOptions& o = std::get<AppOptions>(parsed);
    ASSERT_TRUE(o.sim);
    // No --headless was given: the word sim turns it on by itself.
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.sim->waves, 20);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.configFile, "b.json");
    EXPECT_EQ(o.sim->strategy, "towers");
    EXPECT_EQ(o.sim->report, "r.html");
    EXPECT_FALSE(std::get<AppOptions>(ParseCommandLine({"--headless"})).sim);
    EXPECT_TRUE(std::get<AppOptions>(ParseCommandLine({"sim", "--help"})).help) << "help needs no --waves";
}

TEST(CommandLine, SimRejectsBadUsage) {
    // The whole text has to be a number, so 3x fails as 0 and -3 do. An empty --report value is
    // treated like a missing one. The last two rows show that the option sets are separate:
    // --script is unknown after sim, and --waves is unknown without it.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"sim"}, "--waves N is required"},
        {{"sim", "--waves", "0"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves", "-3"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves", "3x"}, "--waves needs a whole number >= 1"},
        {{"sim", "--waves"}, "--waves needs a value"},
        {{"sim", "--waves", "3", "--seed", "s"}, "--seed needs a whole number"},
        {{"sim", "--waves", "3", "--strategy"}, "--strategy needs a value"},
        {{"sim", "--waves", "3", "--report", ""}, "--report needs a value"},
        {{"sim", "--waves", "3", "--script", "x"}, "unknown option '--script'"},
        {{"--waves", "3"}, "unknown option '--waves'"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = ParseCommandLine(args);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << args.size() << " " << message;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(message), std::string::npos)
            << std::get<CommandLineError>(parsed).message;
    }
}

TEST(CommandLine, TheClockStartsAtALocalDateAndTimeFromTheOptionElseTheVariable) {
    const std::optional<int64_t> tenOClock = ParseLocalDateTime("2027-01-05T10:00:00");
    // Both sides of the clockStart comparisons below are optionals, and two empty ones are equal,
    // so a failed parse has to stop the test here.
    ASSERT_TRUE(tenOClock);
    const auto parsed = ParseCommandLine({"--headless", "--clock", "2027-01-05T10:00:00"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
    AppOptions fromOption = std::get<AppOptions>(parsed);
    EXPECT_EQ(fromOption.clockStart, tenOClock);
    // ApplyClockVariable returns an error or nothing, so false means no complaint. The option's
    // time stays although the variable holds a valid one.
    EXPECT_FALSE(ApplyClockVariable(fromOption, "2030-02-03T04:05:06")) << "the option wins";
    EXPECT_EQ(fromOption.clockStart, tenOClock);

    AppOptions fromVariable = std::get<AppOptions>(ParseCommandLine({"--headless"}));
    // A null variable and an empty one both count as unset and leave clockStart empty.
    EXPECT_FALSE(ApplyClockVariable(fromVariable, nullptr));
    EXPECT_FALSE(ApplyClockVariable(fromVariable, ""));
    EXPECT_FALSE(fromVariable.clockStart) << "no variable: the machine's clock";
    EXPECT_FALSE(ApplyClockVariable(fromVariable, "2027-01-05T10:00:00"));
    EXPECT_EQ(fromVariable.clockStart, tenOClock);

    AppOptions badVariable;
    // The value ends in a raw escape sequence, which a terminal would act on if it were printed as
    // is. The message must show the escape byte as the four characters \x1B instead.
    const std::optional<CommandLineError> error = ApplyClockVariable(badVariable, "tomorrow\x1b[2J");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message,
              "$QM_CLOCK needs a local date and time such as 2027-01-05T10:00:00, found 'tomorrow\\x1B[2J'");
}

TEST(CommandLine, RejectsClockValuesThatAreNoLocalDateAndTime) {
    // The rows go wrong in different ways: 2027 is no leap year, April has 30 days, year 0000
    // comes before the first one, hours end at 23, minutes and seconds at 59, and a zone letter, a
    // space for the T, a missing part or a sign is refused.
    for (const char* value : {"", "2027-01-05", "2027-01-05 10:00:00", "2027-01-05T10:00", "2027-01-05T10:00:00Z",
                              "2027-13-05T10:00:00", "2027-02-29T10:00:00", "2027-04-31T10:00:00",
                              "0000-01-05T10:00:00", "2027-01-05T24:00:00", "2027-01-05T10:60:00",
                              "2027-01-05T10:00:60", "2027-01-0xT10:00:00", "+027-01-05T10:00:00"}) {
        const auto parsed = ParseCommandLine({"--headless", "--clock", value});
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << value;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find("option --clock needs a local date and time"),
                  std::string::npos)
            << value;
    }
    // With no argument after --clock the complaint is a missing value, whereas the empty string in
    // the table above gets the date and time message.
    const auto missing = ParseCommandLine({"--headless", "--clock"});
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(missing));
    EXPECT_NE(std::get<CommandLineError>(missing).message.find("--clock needs a value"), std::string::npos);
}

TEST(LocalClock, DatesAndTimesReadAndWriteAsTicksFromYearOne) {
    const int64_t day = int64_t{86'400} * WallClock::kTicksPerSecond;
    // Ticks are 100 ns long and count from midnight on 1 January of year 1; the 1970 row is
    // 719,162 days of them. 29 February 2024 is 31 + 28 = 59 days after New Year, and 23:59:59
    // adds a day less one second. 5 January 2027 at 10:00 is 1,100 days and 10 hours after the
    // start of 2024.
    const struct {
        const char* text;
        int64_t ticks;
    } cases[] = {
        {"0001-01-01T00:00:00", 0},
        {"1970-01-01T00:00:00", 621'355'968'000'000'000},
        {"2024-01-01T00:00:00", 638'396'640'000'000'000},
        {"2024-02-29T23:59:59", 638'396'640'000'000'000 + 59 * day + (day - WallClock::kTicksPerSecond)},
        {"2027-01-05T10:00:00", 639'347'400'000'000'000},
        {"9999-12-31T23:59:59", 3'155'378'975'990'000'000},
    };
    for (const auto& c : cases) {
        // An empty optional does not equal 0, so a failed parse cannot pass for the first row.
        EXPECT_EQ(ParseLocalDateTime(c.text), c.ticks) << c.text;
        EXPECT_EQ(FormatLocalDateTime(c.ticks), c.text);
    }
    EXPECT_EQ(FormatLocalDateTime(639'347'400'000'000'000 + WallClock::kTicksPerSecond - 1), "2027-01-05T10:00:00")
        << "parts of a second are cut, not rounded";
}

}  // namespace
}  // namespace qm
