/*
 * Checks the path of a shown text from its parts upwards: filling placeholders in a pattern,
 * parsing a translation table, and looking a text up in the chosen language. The two lower parts
 * report what they cannot use, with an empty optional, a null pointer or a list of errors. The
 * lookup turns such cases into the English text, which is also the key. Tables are parsed from
 * strings in the tests, so no files are needed.
 */
#include <gtest/gtest.h>

#include "data/Localization.h"
#include "data/PoCatalog.h"
#include "data/TextFormat.h"

namespace qm {
namespace {

TEST(TextFormatTest, FillsOrRefusesPatterns) {
    // An empty expected value means that the whole pattern is refused; a partly filled text is not
    // an accepted result.
    struct Case {
        const char* pattern;
        std::optional<std::string> expected;
    };
    // The arguments are already text, so "{0:N0}" accepts the format after the colon and still
    // gives "3".
    const std::vector<std::string> args{"3", "7"};
    const Case cases[] = {
        {"{0} of {1} upgrades", "3 of 7 upgrades"},
        {"{1} before {0}", "7 before 3"},
        {"{{literal}} {0}", "{literal} 3"},
        {"{0:N0}%", "3%"},
        {"no placeholders", "no placeholders"},
        {"{2} is past the arguments", std::nullopt},
        {"{0 unclosed", std::nullopt},
        {"stray } brace", std::nullopt},
        {"{x} not a number", std::nullopt},
        {"{} empty", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Apply(c.pattern, args), c.expected) << c.pattern;
    // The result is a set, so neither repeats nor order matter, and a translation may move or
    // repeat a placeholder.
    EXPECT_EQ(TextFormat::Placeholders("{1} and {0} and {1}"), (std::set<int>{0, 1}));
    // A malformed pattern gives no set at all, which keeps it apart from one whose placeholders
    // could be read.
    EXPECT_EQ(TextFormat::Placeholders("{0"), std::nullopt);
}

TEST(PoCatalogTest, ReadsEntriesFlagsAndMultiLineStrings) {
    const PoCatalog po = PoCatalog::Parse(
        "# a comment\n"
        "msgid \"\"\nmsgstr \"\"\n\"Language: ru\\n\"\n\n"
        "#, csharp-format\n"
        "msgid \"Kill {0} zombies\"\nmsgstr \"Убей {0} \"\n\"зомби\"\n\n"
        "msgid \"Say \\\"hi\\\"\"\nmsgstr \"Скажи \\\"привет\\\"\\n\"\n\n"
        "#, fuzzy\nmsgid \"Guess\"\nmsgstr \"Догадка\"\n\n"
        "msgid \"Untranslated\"\nmsgstr \"\"\n",
        "ru.po");
    // The message calls front() only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(po.errors().empty()) << po.errors().front();
    // The fuzzy and the untranslated entry are counted, although Translation gives null for both.
    ASSERT_EQ(po.entries().size(), 4u) << "the header entry is not a text";
    EXPECT_TRUE(po.Find("Kill {0} zombies")->HasFlag("csharp-format"));
    EXPECT_EQ(*po.Translation("Kill {0} zombies"), "Убей {0} зомби");
    EXPECT_EQ(*po.Translation("Say \"hi\""), "Скажи \"привет\"\n");
    EXPECT_EQ(po.Translation("Guess"), nullptr) << "fuzzy entries are not used";
    EXPECT_EQ(po.Translation("Untranslated"), nullptr);
    // The line is that of the msgid, not of the flag comment one line above it.
    EXPECT_EQ(po.Find("Kill {0} zombies")->line, 7);
}

TEST(PoCatalogTest, ReportsBrokenInputWithItsLine) {
    const PoCatalog po = PoCatalog::Parse(
        "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"A\"\nmsgstr \"again\"\n\nmsgid \"B\nmsgstr \"b\"\n\nmsgctxt \"x\"\n"
        "msgid \"C\"\n",
        "bad.po");
    ASSERT_EQ(po.errors().size(), 4u);
    EXPECT_EQ(po.errors()[0], "bad.po:4: duplicate msgid \"A\"");
    EXPECT_EQ(po.errors()[1], "bad.po:7: malformed msgid");
    EXPECT_EQ(po.errors()[2], "bad.po:10: unsupported keyword \"msgctxt\"");
    // Found when the input ends, but reported at the line of the msgid that was left open.
    EXPECT_EQ(po.errors()[3], "bad.po:11: msgid without msgstr");
    // The first of two equal keys wins; the duplicate does not overwrite it.
    EXPECT_EQ(*po.Translation("A"), "a") << "the entries before a fault stay";
}

TEST(LocalizationTest, FallsBackToEnglishRatherThanAnEmptyText) {
    Localization lookup;  // no resources: every table is missing
    // Three kinds of entry: a usable one, one with an unclosed placeholder and one left empty. The
    // last two must fall back to the key.
    lookup.SetTable("fr-FR", PoCatalog::Parse("msgid \"Buy\"\nmsgstr \"Acheter\"\n\n"
                                              "msgid \"Kill {0} zombies\"\nmsgstr \"Tue {0 zombies\"\n\n"
                                              "msgid \"Empty\"\nmsgstr \"\"\n"));
    lookup.SetLocale("fr-FR");
    EXPECT_EQ(lookup.Translate("Buy"), "Acheter");
    EXPECT_EQ(lookup.Translate("Not in the table"), "Not in the table");
    EXPECT_EQ(lookup.Translate("Empty"), "Empty");
    // The key itself is a valid pattern, so it is filled in place of the translation.
    EXPECT_EQ(lookup.Format("Kill {0} zombies", {"5"}), "Kill 5 zombies") << "a malformed translation shows English";
    EXPECT_EQ(lookup.Format("Broken {", {"5"}), "Broken {") << "and a malformed key shows as written";
    lookup.SetLocale("de-DE");
    EXPECT_EQ(lookup.Translate("Buy"), "Buy") << "a missing table shows English";
    lookup.SetLocale("xx-XX");
    EXPECT_EQ(lookup.Translate("Buy"), "Buy");
}

TEST(LocalizationTest, ShownDecimalsFollowThePlayersLanguage) {
    const struct {
        const char* code;
        float value;
        const char* shown;
    } cases[] = {
        {"en-US", 32.5f, "32.5"}, {"zh-CN", 32.5f, "32.5"}, {"de-DE", 32.5f, "32,5"}, {"fr-FR", 0.25f, "0,25"},
        {"es-ES", -1.5f, "-1,5"}, {"pt-PT", 32.5f, "32,5"}, {"ru-RU", 32.5f, "32,5"}, {"de-DE", 40.0f, "40"},
        {"de-DE", 1.5e9f, "1,5E+09"},
    };
    for (const auto& c : cases) {
        Localization lookup;
        // The table is empty on purpose: the decimal sign follows the language and needs no
        // translated text.
        lookup.SetTable(c.code, PoCatalog{});
        lookup.SetLocale(c.code);
        EXPECT_EQ(lookup.Number(c.value), c.shown) << c.code;
    }
    // The invariant form the saved state and the configuration keep is the same in every language.
    EXPECT_EQ(TextFormat::Number(32.5f), "32.5");
}

}  // namespace
}  // namespace qm
