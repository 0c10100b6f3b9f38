/*
 * Checks, row by row, which language SystemLanguageFromLocale reads from POSIX locale names and
 * hyphenated language tags.
 */
#include "engine/SystemLanguage.h"

#include <gtest/gtest.h>

namespace qm {

TEST(SystemLanguage, ReadsPosixLocalesAndLanguageTags) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Encodings after a dot and modifiers after an @ do not change the result, and "ZH" reads like
    // "zh". Chinese needs a script or region to be split: CN and SG give Simplified, TW and HK
    // Traditional, and a bare "zh" stays Chinese. A real language without its own value here, such
    // as "it", gives Other, while "C", "POSIX" and an empty text name no language and give
    // Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script outranks the region
        {"zh", SystemLanguage::Chinese},
        {"ZH", SystemLanguage::Chinese},
        {"fr_CA", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"es-MX", SystemLanguage::Spanish},
        {"it_IT", SystemLanguage::Other},
        {"ja", SystemLanguage::Other},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected)
            << c.locale << " gave " << SystemLanguageName(SystemLanguageFromLocale(c.locale));
    }
}

}  // namespace qm
