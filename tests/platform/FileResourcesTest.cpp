/*
 * Checks how content files are found in a directory tree: reading a text by name, listing a folder
 * and choosing the root. Each test builds its own temporary tree; the first two open a resources
 * object on it, while the last calls the static FindRoot with made-up paths. Names are relative to
 * the root and may omit the extension. A missing name gives an empty result, but one that leads
 * outside the root throws.
 */
#include "platform/TempDir.h"
#include "platform/headless/FileResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

void Put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // out before Put returns.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileResources, FindsTextResourcesByNameWithoutExtension) {
    TempDir root;
    Put(root.Path() / "data.json", "{\"game_data\":{}}");
    Put(root.Path() / "ads-android.json", "[]");
    Put(root.Path() / "locales/fr-FR.po", "msgid \"Play\"\nmsgstr \"Jouer\"\n");
    Put(root.Path() / "scenes/game.json", "{}");
    Put(root.Path() / "both.po", "po");
    Put(root.Path() / "both.json", "json");
    Put(root.Path() / "empty.txt", "");
    FileResources resources(root.Path());

    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"data", "{\"game_data\":{}}"},
        {"ads-android", "[]"},
        {"locales/fr-FR", "msgid \"Play\"\nmsgstr \"Jouer\"\n"},
        {"scenes/game.json", "{}"},
        {"both", "json"},
        {"empty", ""},
        {"missing", std::nullopt},
        {"locales", std::nullopt},  // a folder is not a resource
    };
    for (const Case& c : cases) EXPECT_EQ(resources.ReadText(c.name), c.text) << c.name;

    // The file really exists, so the exceptions below come from the name itself and not from a
    // failed lookup.
    Put(root.Path().parent_path() / "outside.json", "secret");
    for (const char* name : {"../outside", "/etc/hostname", "locales/../../outside"}) {
        EXPECT_THROW(resources.ReadText(name), std::invalid_argument) << name;
    }
}

TEST(FileResources, ListsAFolderByNameWithoutExtensions) {
    TempDir root;
    // Sorted by name without extension: "game" before "game-enemies" although '-' sorts before '.'.
    Put(root.Path() / "scenes/game-enemies.json", "{}");
    Put(root.Path() / "scenes/game.json", "{}");
    Put(root.Path() / "scenes/game.txt", "");
    Put(root.Path() / "scenes/notes.md", "");
    Put(root.Path() / "scenes/nested/game-x.json", "{}");
    FileResources resources(root.Path());
    // game.json and game.txt collapse into one entry, notes.md is left out for its extension, and
    // the nested folder is not descended into.
    EXPECT_EQ(resources.List("scenes"), (std::vector<std::string>{"scenes/game", "scenes/game-enemies"}));
    EXPECT_TRUE(resources.List("missing").empty());
    EXPECT_THROW(resources.List("../scenes"), std::invalid_argument);
}

TEST(FileResources, RootComesFromTheEnvironmentThenBesideTheProgramThenTheSourceTree) {
    TempDir temp;
    const std::filesystem::path exeDir = temp.Path() / "bin";
    const std::filesystem::path source = temp.Path() / "src";
    std::filesystem::create_directories(exeDir);
    const std::string env = (temp.Path() / "env-assets").string();

    // env-assets is never created, so a root given by the environment is returned without having
    // to exist.
    EXPECT_EQ(FileResources::FindRoot(env.c_str(), exeDir, source), env);
    EXPECT_EQ(FileResources::FindRoot(nullptr, exeDir, source), source / "assets");
    // An empty variable counts as unset.
    EXPECT_EQ(FileResources::FindRoot("", exeDir, source), source / "assets");
    // Debian's games layout: /usr/games/qm with its content in /usr/share/games/quarantine-merge.
    const std::filesystem::path gamesDir = temp.Path() / "games";
    std::filesystem::create_directories(gamesDir);
    std::filesystem::create_directories(temp.Path() / "share/games/quarantine-merge");
    EXPECT_EQ(FileResources::FindRoot(nullptr, gamesDir, source), temp.Path() / "share/games/quarantine-merge");
    std::filesystem::create_directories(temp.Path() / "share/quarantine-merge");
    EXPECT_EQ(FileResources::FindRoot(nullptr, exeDir, source), temp.Path() / "share/quarantine-merge");
    // The shared folder made above still exists, so this shows that assets beside the program take
    // precedence over it.
    std::filesystem::create_directories(exeDir / "assets");
    EXPECT_EQ(FileResources::FindRoot(nullptr, exeDir, source), exeDir / "assets");
    EXPECT_EQ(FileResources::FindRoot(env.c_str(), exeDir, source), env);
}

}  // namespace
}  // namespace qm
