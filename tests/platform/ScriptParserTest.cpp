/*
 * Feeds script text to the parser and checks the commands it yields or the error it throws, then
 * evaluates parsed "expect" lines against a JSON state. The Parse helper wraps a string in a
 * stream and is the way in for all these tests. Bad input is reported by a ScriptError whose text
 * names the script and line, so the error tests compare messages; ScriptRunner::Check instead
 * answers with a bool and describes what it found.
 */
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qm {
namespace {

std::vector<ScriptCommand> Parse(const std::string& text) {
    std::istringstream in(text);
    // The name is just what error messages start with, as in "t.txt:2:"; the text comes from the
    // stream.
    return ParseScript(in, "t.txt");
}

TEST(ScriptParser, ReadsEveryCommandAndSkipsComments) {
    const auto cmds = Parse(
        "# comment\n\nwait 1.5\nframes 10\ntap Canvas/Start\ndrag A/B C/D\nkey space\ndump\n"
        "expect /hud/coins >= 10\nexpect /hud/label == \"a b\"\nexpect /x exists\n");
    // Eleven lines of text give nine commands, since the comment and the blank line yield none.
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].frames, 10);
    EXPECT_EQ(cmds[2].target, "Canvas/Start");
    EXPECT_EQ(cmds[3].target, "A/B");
    EXPECT_EQ(cmds[3].dragTo, "C/D");
    EXPECT_EQ(cmds[4].target, "space");
    EXPECT_EQ(cmds[6].op, ">=");
    // The operand is read as JSON: an unquoted 10 becomes a number, while the text in the next
    // check needs its quotes in the script and loses them in the value.
    EXPECT_EQ(cmds[6].value, 10);
    EXPECT_EQ(cmds[7].value, "a b");
    EXPECT_EQ(cmds[8].op, "exists");
}

TEST(ScriptParser, SaveTransfersTakeAFilePathWithSpaces) {
    // The path is the rest of the line after the command, so spaces in it need no quoting.
    const auto cmds = Parse("export-save out/my save.dat\nimport-save /tmp/a b.dat\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::ExportSave);
    EXPECT_EQ(cmds[0].target, "out/my save.dat");
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::ImportSave);
    EXPECT_EQ(cmds[1].target, "/tmp/a b.dat");
}

TEST(ScriptParser, TapTakesAPathWithSpaces) {
    // Rows of an open drop-down list are named "Item 1: 中文".
    const auto cmds = Parse("tap Menu/Dropdown List/Item 1: 中文\n");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].target, "Menu/Dropdown List/Item 1: 中文");
}

TEST(ScriptParser, BadLinesNameTheirLine) {
    // The second text is searched for inside the message, so some rows give only a part of it. The
    // limits are probed one step beyond: 5184001 frames is one more than a day at 60 a second
    // (86400 * 60 = 5184000), and 65 brackets is one level more than 64. 1e999 is too large for a
    // double, so it is refused as a number and not as too long a wait.
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\nwiat 2\n", "t.txt:2: unknown command 'wiat'"},
        {"wait -1\n", "t.txt:1: wait needs a number"},
        {"wait soon\n", "t.txt:1: wait needs a number"},
        {"frames 2.5\n", "t.txt:1: frames needs a whole number"},
        {"tap\n", "t.txt:1: tap needs one scene path"},
        {"drag A\n", "t.txt:1: drag needs two scene paths"},
        {"expect hud == 1\n", "t.txt:1: expect needs a JSON pointer"},
        {"expect /a =~ 1\n", "t.txt:1: expect needs an operator"},
        {"expect /a == banana\n", "is not a JSON value"},
        {"expect /a < \"x\"\n", "needs a number"},
        {"dump now\n", "dump takes no arguments"},
        {"export-save\n", "t.txt:1: export-save needs one file path"},
        {"import-save   \n", "t.txt:1: import-save needs one file path"},
        // Numbers beyond what a run can hold, and runs that would outlast any test.
        {"frames 99999999999999999999\n", "t.txt:1: frames is more than a day of frames"},
        {"frames 5184001\n", "frames is more than a day of frames"},
        {"wait 1e12\n", "t.txt:1: wait is longer than a day"},
        {"wait 86400.5\n", "wait is longer than a day"},
        {"wait 1e999\n", "wait needs a number"},
        {"expect /a == 1e999\n", "expect: '1e999' is not a JSON value"},
        {"expect /a == " + std::string(65, '[') + std::string(65, ']') + "\n",
         "expect: the value is nested deeper than 64 levels"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            // Reached only when the bad line was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptParser, LimitsOfADayAndOfNestingAreAccepted) {
    // The largest values that must still pass, each one step below a rejected row of the test
    // above: a day of frames, a day of seconds and 64 nested arrays.
    const auto cmds = Parse("frames 5184000\nwait 86400\nexpect /a == " + std::string(64, '[') +
                            std::string(64, ']') + "\n");
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].frames, 5184000);
    EXPECT_DOUBLE_EQ(cmds[1].seconds, 86400);
}

TEST(ScriptParser, AnEchoedLineIsCutAndItsUnprintableBytesEscaped) {
    // The long line is 6 bytes of "bogus " and 20 * 1048576 of x, hence the 20971526 bytes the
    // message must give. The text "evil x" is a separate literal because a hex escape takes in all
    // the hex digits that follow, and would swallow its first letter.
    const struct {
        const char* name;
        std::string line;
        std::string shown;  // must appear in the message
        // For the long line this is 201 x in a row, so no more than 200 may be echoed. For the
        // others it is the raw bytes, or, for readable UTF-8, the escape that must not appear.
        std::string hidden;  // must not
    } cases[] = {
        {"a 20 MB line", "bogus " + std::string(20u << 20, 'x'), "(20971526 bytes in all)",
         std::string(201, 'x')},
        {"a terminal escape sequence", "frames \x1b]0;owned\x07 \x1b[2J", "\\x1B]0;owned\\x07", "\x1b"},
        {"broken UTF-8 and a direction override", "key \xff\xfe\xE2\x80\xAE" "evil x", "\\xFF\\xFE\\xE2\\x80\\xAE",
         "\xE2\x80\xAE"},
        {"readable UTF-8 stays", "frames caf\xC3\xA9 x", "caf\xC3\xA9", "\\xC3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Parse(c.line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            // The message must stay short however long the line was, here even for 20 MB.
            EXPECT_LT(message.size(), 600u);
            EXPECT_NE(message.find(c.shown), std::string::npos) << message;
            EXPECT_EQ(message.find(c.hidden), std::string::npos) << message;
        }
    }
}

TEST(ScriptRunner, ChecksCompareAndReportWhatWasFound) {
    const nlohmann::ordered_json state = {{"hud", {{"coins", 12}, {"label", "x"}}}, {"list", {4, 5}}};
    const struct {
        std::string line;
        bool holds;
        // Empty where the found text is not compared, as for the whole "/hud" object.
        std::string found;
    } cases[] = {
        {"expect /hud/coins == 12", true, "12"},  {"expect /hud/coins != 12", false, "12"},
        {"expect /hud/coins < 12", false, "12"},  {"expect /hud/coins <= 12", true, "12"},
        {"expect /hud/coins > 11.5", true, "12"}, {"expect /hud/label >= 1", false, "\"x\""},
        {"expect /hud/gems == 1", false, "nothing"}, {"expect /hud/gems missing", true, "nothing"},
        {"expect /hud exists", true, ""},
        {"expect /list/1 == 5", true, "5"},
        // Indices no array can have are not there, never an error of the run.
        {"expect /list/99999999999999999999 exists", false, "nothing"},
        {"expect /list/18446744073709551616 missing", true, "nothing"},
        {"expect /list/2 missing", true, "nothing"},
        {"expect /list/- exists", false, "nothing"},
        {"expect /list/01 == 5", false, "nothing"},
        {"expect /list/-1 exists", false, "nothing"},
        {"expect /list/1x exists", false, "nothing"},
        {"expect /hud/coins/0 exists", false, "nothing"},
        {"expect /list/99999999999999999999/a == 1", false, "nothing"},
    };
    // Mismatched types and absent values make a check false and do not throw: "x" >= 1 does not
    // hold, and neither does an index such as 01, -1 or 1x. 18446744073709551616 is 2 to the 64th,
    // one more than a 64-bit index can hold, and still counts as missing.
    for (const auto& c : cases) {
        const auto cmd = Parse(c.line + "\n").at(0);
        std::string found;
        EXPECT_EQ(ScriptRunner::Check(state, cmd, found), c.holds) << c.line;
        if (!c.found.empty()) {
            EXPECT_EQ(found, c.found) << c.line;
        }
    }
}

}  // namespace
}  // namespace qm
