// The start-up options of the command line.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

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
    EXPECT_FALSE(std::get<AppOptions>(ParseCommandLine({"--headless"})).intro);
}

TEST(CommandLine, RejectsStartUpOptionsWithoutValues) {
    for (const char* option : {"--backend", "--store-id", "--config"}) {
        const auto parsed = ParseCommandLine({"--headless", option});
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << option;
        EXPECT_NE(std::get<CommandLineError>(parsed).message.find(option), std::string::npos);
    }
}

}  // namespace
}  // namespace qm
