#include "scenes/DemoScene.h"

#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/StateDump.h"
#include "engine/World.h"

namespace qm {
namespace {

class DemoSpinner : public ComponentOf<DemoSpinner> {
public:
    float speed = 0;
    int hops = 0;
    void Start() override {
        speed = GlobalRandom().Range(30.0f, 90.0f);
        StartRoutine(Hop());
    }
    void Update() override { gameObject().localRotation += speed * time().deltaTime; }

private:
    Routine Hop() {
        for (;;) {
            co_await WaitSeconds(1.0f);
            gameObject().localPosition.x = GlobalRandom().Range(-2.0f, 2.0f);
            ++hops;
        }
    }
};

}  // namespace

void BuildDemoScene(World& world, StateDump& dump) {
    world.CreateObject("Main Camera");
    SceneObject* field = world.CreateObject("Field");
    SceneObject* spinner = world.CreateObject("Spinner", field);
    auto* spin = spinner->AddComponent<DemoSpinner>();
    SceneObject* canvas = world.CreateObject("Canvas");
    world.CreateObject("StartButton", canvas);
    Handle<DemoSpinner> handle(spin);
    dump.Add([handle](nlohmann::ordered_json& state) {
        if (!handle) return;
        state["demo"] = {{"hops", handle->hops},
                         {"x", handle->gameObject().localPosition.x},
                         {"rotation", handle->gameObject().localRotation}};
    });
}

}  // namespace qm
