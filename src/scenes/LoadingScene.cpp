#include "scenes/LoadingScene.h"

#include "app/LoadingScreen.h"

#include "engine/World.h"

namespace qm {

void BuildLoadingScene(World& world, const DataManager::Context& context) {
    world.CreateObject("DataManager")->AddComponent<DataManager>(context);
    world.CreateObject("Main Camera");
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* logo = world.CreateObject("Logo", canvas);
    SceneObject* logoZh = world.CreateObject("LogoZh", canvas);
    logoZh->SetActive(false);
    SceneObject* quote = world.CreateObject("Quote", canvas);
    quote->SetActive(false);
    SceneObject* bar = world.CreateObject("Progress", canvas);
    bar->localPosition = {0, -480, 0};
    SceneObject* fill = world.CreateObject("Fill", bar);
    fill->localScale.x = 0;
    auto* screen = canvas->AddComponent<LoadingScreen>();
    screen->logos = {ObjectRef(logo), ObjectRef(logoZh)};
    screen->quote = quote;
    screen->progressFill = fill;
}

}  // namespace qm
