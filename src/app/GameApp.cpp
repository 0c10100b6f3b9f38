/*
 * Wires the services, the world, the scene table and the logs into one context, then drives them
 * frame by frame. Boot loads the loading scene, and from then on Frame hands finished answers to
 * their receivers before the clock and the world move on. The queries and the pause and quit
 * notices all go through the DataManager found in the world, and do nothing or report "not yet"
 * while there is none. Quit reports and waits, Shutdown unloads, and the destructor runs Shutdown
 * if nobody has.
 */
#include "app/GameApp.h"
#include "engine/World.h"

#include <cstdlib>
#include <string_view>

#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LoadingScene.h"

#include "engine/PointerWiring.h"
#include "engine/Random.h"

#include <thread>

namespace qm {

GameApp::GameApp(AppOptions options, Services services, Config config)
    : options_(std::move(options)), services_(services), analytics_(services_.storage),
      social_(services_.mailbox, services_.storage), localization_(&services_.resources) {
    Localization::current = &localization_;
    if (options_.seed) GlobalRandom().Seed(*options_.seed);
    // The context holds plain pointers to members of this object, so it must not be used after the
    // app is gone.
    context_.services = &services_;
    context_.scenes = &scenes_;
    context_.dump = &dump_;
    context_.config = std::move(config);
    // Reads the address from context_.config, because `config` has been moved from by now.
    analytics_.SetBackend(services_.http, context_.config.backend_url);
    context_.analytics = &analytics_;
    context_.social = &social_;
    context_.adSeed = options_.seed.value_or(0);
    context_.introAllowed = !options_.headless || options_.intro;
    // The switch, or QM_TUTORIAL_DONE=1 for runs whose command lines a wrapper writes.
    const char* tutorialDone = std::getenv("QM_TUTORIAL_DONE");
    context_.tutorialDone = options_.tutorialDone || (tutorialDone && std::string_view(tutorialDone) == "1");
    scenes_.Register(DataManager::kLoadingScene, [this](World& w) { BuildLoadingScene(w, context_); });
    scenes_.Register(DataManager::kIntroScene, [](World& w) { BuildIntroScene(w); });
    scenes_.Register(DataManager::kGameScene, [this](World& w) { BuildGameScene(w, dump_, services_.resources); });
    ConnectPointerToMainCamera(pointer_, world_);
}

GameApp::~GameApp() {
    // The leak report is dropped here; a caller that wants it calls Shutdown itself.
    if (!shutDown_) Shutdown();
    // A newer GameApp may have put its own table in `current`, which must then stay.
    if (Localization::current == &localization_) Localization::current = nullptr;
}

void GameApp::Boot() {
    // The scene has to be loaded before the lookup below can find its DataManager, and the hook
    // has to be set before the first Frame.
    world_.LoadScene(DataManager::kLoadingScene, scenes_.Builder(DataManager::kLoadingScene));
    // Start-up sets the locale from the saved language on its first frame.
    if (DataManager* dm = world_.Single<DataManager>())
        dm->links.setLocale = [this](const std::string& code) { localization_.SetLocale(code); };
}

void GameApp::Frame(double realDelta) {
    // The video network's answers that fell due are posted first and delivered with the rest.
    if (services_.ads) services_.ads->Advance(realDelta);
    services_.mailbox.DeliverCompleted();
    services_.clock.FrameElapsed(realDelta);
    world_.Frame(realDelta);
    analytics_.Pump(world_.time().unscaledTime);
}

bool GameApp::Ready() const { return world_.Single<DataManager>() && world_.Single<DataManager>()->StartupComplete(); }

std::string GameApp::FatalError() const {
    return world_.Single<DataManager>() ? world_.Single<DataManager>()->FatalError() : "";
}

void GameApp::Pause(bool paused) {
    if (world_.Single<DataManager>()) world_.Single<DataManager>()->OnApplicationPause(paused);
}

void GameApp::Quit(std::chrono::milliseconds reportWait) {
    analytics_.Flush();  // the waiting analytics lines share the wait for the "quit" report
    if (world_.Single<DataManager>()) world_.Single<DataManager>()->OnApplicationQuit();
    const auto deadline = std::chrono::steady_clock::now() + reportWait;
    // Answers arrive only through the mailbox, so the wait keeps delivering, and it ends early
    // once nothing is pending.
    while (services_.http.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        services_.mailbox.DeliverCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A request can finish between the loop's last delivery and its check of the count; this hands
    // over such a late answer.
    services_.mailbox.DeliverCompleted();
}

LeakReport GameApp::Shutdown() {
    shutDown_ = true;
    services_.http.CancelAll();
    return world_.Shutdown();
}

}  // namespace qm
