/*
 * Adds a JSON picture of the tutorial to a larger state object: the open step, its target, the
 * finished steps and where the arrow and box lie. Write changes nothing in the game and adds
 * nothing when the game or tutorial is absent. PathOf and RectOf accept null, giving an empty path
 * or a "shown" of false.
 */
#include "ui/TutorialStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "ui/Tutorial.h"
#include "ui/TutorialArrow.h"

#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

std::string PathOf(const SceneObject* o) { return o ? o->UniquePath() : std::string(); }

Json RectOf(const SceneObject* o) {
    const UIRect* rect = o ? o->GetComponent<UIRect>() : nullptr;
    Json out = {{"shown", o && o->activeInHierarchy()}};
    if (rect) {
        const Rect r = rect->WorldRect();
        out["x"] = r.x;
        out["y"] = r.y;
        out["width"] = r.width;
        out["height"] = r.height;
    }
    return out;
}

}  // namespace

void TutorialStateDump::Write(const World& world, Json& state) {
    const Game* game = world.Single<Game>();
    const Tutorial* tutorial = game ? game->tutorial.Get() : nullptr;
    if (!game || !tutorial) return;
    // An ordered_json object stores its members in a vector, so adding another key to state while
    // this reference is in use could leave it dangling.
    Json& out = state["tutorial"];
    out["mode"] = game->tutorialMode;
    const bool shown = tutorial->curStep > 0;
    out["step"] = tutorial->curStep;
    const Label* text = tutorial->tutorialText.Get();
    out["text"] = shown && text ? text->PlainText() : std::string();
    // tutorialStep keeps its record after a step ends, so curStep decides whether one is open.
    const bool merge = shown && tutorial->tutorialStep && tutorial->tutorialStep->target == "towers";
    out["target"] = !shown  ? std::string()
                    : merge ? PathOf(tutorial->tower2.Get())
                            : PathOf(tutorial->target.Get());
    out["dragTo"] = merge ? PathOf(tutorial->tower1.Get()) : std::string();
    const SceneObject* next = tutorial->buttonNext.Get();
    out["nextPath"] = shown && next && next->activeInHierarchy() ? next->UniquePath() : std::string();
    const DataManager* dm = world.Single<DataManager>();
    out["done"] = dm && dm->data.doneTutorials ? Json(*dm->data.doneTutorials) : Json::array();
    const TutorialArrow* arrow = tutorial->tutorialArrow.Get();
    out["arrow"] = RectOf(arrow ? &arrow->gameObject() : nullptr);
    const SceneObject* up = arrow ? arrow->gameObject().Find(Tutorial::kArrowUp) : nullptr;
    // Reads the child's own flag, so it can be true while the arrow itself is hidden.
    out["arrow"]["pointsUp"] = up && up->activeSelf();
    out["box"] = RectOf(tutorial->tutorialContainer.Get());
}

}  // namespace qm
