#include "app/GameApp.h"

#include "engine/Random.h"
#include "scenes/DemoScene.h"

namespace qm {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
    if (options_.seed) GlobalRandom().Seed(*options_.seed);
}

void GameApp::Boot() {
    world_.LoadScene("Demo", [this](World& w) { BuildDemoScene(w, dump_); });
}

}  // namespace qm
