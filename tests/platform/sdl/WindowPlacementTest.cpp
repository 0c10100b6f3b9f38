// The window's size and place kept between runs: a file that is damaged or names a window no
// display can show is ignored, so the window opens as on a first start.

#include "platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(WindowPlacementTest, ReadsBackWhatItWrote) {
    const WindowPlacement placed{-40, 1200, 600, 900, true};
    EXPECT_EQ(WindowPlacement::Parse(placed.ToJson()), placed);
    const auto windowed = WindowPlacement::Parse(R"({"x": 10, "y": 20, "width": 720, "height": 1280})");
    ASSERT_TRUE(windowed);
    EXPECT_FALSE(windowed->fullscreen) << "a file without the member was written windowed";
}

TEST(WindowPlacementTest, RefusesWhatNoWindowCanBe) {
    for (const char* text : {
             "",
             "not json",
             "[1, 2, 3, 4]",
             R"({"x": 10, "y": 20, "width": 720})",
             R"({"x": 10, "y": 20, "width": 100, "height": 1280})",
             R"({"x": 10, "y": 20, "width": 720, "height": 99999})",
             R"({"x": 1.5, "y": 20, "width": 720, "height": 1280})",
             R"({"x": "10", "y": 20, "width": 720, "height": 1280})",
             R"({"x": 10, "y": 9999999999, "width": 720, "height": 1280})",
             R"({"x": 10, "y": 20, "width": 720, "height": 1280, "fullscreen": 1})",
         })
        EXPECT_FALSE(WindowPlacement::Parse(text)) << text;
}

}  // namespace
}  // namespace qm
