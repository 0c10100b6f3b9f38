#include "app/GameApp.h"

#include "engine/Random.h"
#include "scenes/DemoScene.h"

namespace qm {

GameApp::GameApp(AppOptions options, Services services)
    : options_(std::move(options)), services_(services) {
    if (options_.seed) GlobalRandom().Seed(*options_.seed);
}

void GameApp::Boot() {
    world_.LoadScene("Demo", [this](World& w) { BuildDemoScene(w, dump_); });
}

}  // namespace qm

namespace qm {

void GameApp::Frame(double realDelta) {
    services_.mailbox.DeliverCompleted();
    world_.Frame(realDelta);
}

}  // namespace qm
