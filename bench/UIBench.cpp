// UI costs paid on every pointer event and every drawn frame, in a scene of the game's size: a HUD
// and popups of 400 elements over 2,000 world objects that the canvas search must pass over.

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIDrawOrder.h"
#include "engine/UIRaycaster.h"
#include "engine/UIRect.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace qm;

// Builds 200 roots with 9 parts each, 2,000 plain objects, before the UI. Each of the 4 canvases
// then adds itself, a panel, 25 rows and 75 cells, 408 objects in all.
struct GameSizedScene {
    World world;
    GameSizedScene() {
        for (int z = 0; z < 200; ++z) {
            SceneObject* zombie = world.CreateObject("Zombie");
            for (int p = 0; p < 9; ++p) world.CreateObject("Part", zombie);
        }
        for (int c = 0; c < 4; ++c) {
            SceneObject* canvas = world.CreateObject("Canvas" + std::to_string(c));
            // Distinct orders from 0 to 3 leave no tie between canvases whose panels cover the
            // same area.
            canvas->AddComponent<Canvas>()->sortingOrder = c;
            SceneObject* panel = world.CreateObject("Panel", canvas);
            panel->AddComponent<UIRect>()->FillParent();
            panel->AddComponent<Image>();
            auto* rows = panel->AddComponent<VerticalLayoutGroup>();
            // 25 rows of 40 with 24 gaps of 4 need 1,096 units of height.
            rows->spacing = 4;
            for (int r = 0; r < 25; ++r) {
                SceneObject* row = world.CreateObject("Row", panel);
                row->AddComponent<UIRect>()->sizeDelta = {700, 40};
                row->AddComponent<Image>();
                for (int k = 0; k < 3; ++k) {
                    SceneObject* cell = world.CreateObject("Cell", row);
                    auto* rect = cell->AddComponent<UIRect>();
                    // Equal minimum and maximum anchors pin the cell to a point, so sizeDelta is
                    // its full size. On a row 700 wide the points are 175, 350 and 525, leaving 55
                    // between cells 120 wide.
                    rect->anchorMin = rect->anchorMax = {0.25f * (k + 1), 0.5f};
                    rect->sizeDelta = {120, 30};
                    // The text carries a colour tag around the number, which ranges from 0 to 48
                    // (row 24, cell 2).
                    cell->AddComponent<Label>("<color=yellow>" + std::to_string(r * k) + "</color>");
                }
            }
        }
    }
};

void BM_RaycastTopmost(benchmark::State& state) {
    GameSizedScene scene;
    // The scene is built once, outside the timed loop, and the point stays fixed, so every
    // iteration repeats the same search.
    for (auto _ : state) benchmark::DoNotOptimize(UIRaycaster::Raycast(scene.world, {360, 640}));
}
BENCHMARK(BM_RaycastTopmost)->Unit(benchmark::kMicrosecond);

void BM_DrawOrder(benchmark::State& state) {
    GameSizedScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(UIDrawOrder::Graphics(scene.world));
}
BENCHMARK(BM_DrawOrder)->Unit(benchmark::kMicrosecond);

void BM_LayoutAllCanvases(benchmark::State& state) {
    GameSizedScene scene;
    // Nothing moves or resizes an element between iterations, so passes after the first work on
    // canvases that have already been laid out.
    for (auto _ : state) Canvas::ForceUpdateCanvases(scene.world);
}
BENCHMARK(BM_LayoutAllCanvases)->Unit(benchmark::kMicrosecond);

}  // namespace
