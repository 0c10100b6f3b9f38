/*
 * Pins down which names CheckedRelativePath hands back unchanged and which it refuses with
 * std::invalid_argument, and that the refusal quotes the name it was given.
 */
#include "engine/RelativePath.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qm {

TEST(RelativePath, KeepsNamesInsideTheirFolder) {
    for (const char* name :
         {"qm.dat", "data.json", ".hidden", "locales/fr-FR", "a/b/c.txt", "..dots", "x.."}) {
        EXPECT_EQ(CheckedRelativePath(name).string(), name);
    }
    // The explicit length 3 keeps the NUL and the byte after it. Built from the bare literal, the
    // string would end at "a" and be an ordinary, accepted name.
    const std::string withNul("a\0b", 3);
    for (const std::string& name :
         {std::string(""), std::string("/etc/passwd"), std::string(".."), std::string("../qm.dat"),
          std::string("a/../../b"), std::string("a/.."), std::string("."), std::string("./x"),
          std::string("a//b"), std::string("dir/"), std::string("a\\..\\b"), withNul}) {
        EXPECT_THROW(CheckedRelativePath(name), std::invalid_argument) << name;
    }
}

TEST(RelativePath, RefusalNamesTheOffendingText) {
    try {
        CheckedRelativePath("saves/../../etc/shadow");
        FAIL() << "accepted an escaping name";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("saves/../../etc/shadow"), std::string::npos)
            << error.what();
    }
}

}  // namespace qm
