#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "towers/Worker.h"
#include "towers/WorkerAnimation.h"
#include "towers/WorkerAnimatorController.h"
#include "towers/WorkerPose.h"
#include "towers/WorkerSpawner.h"

#include "engine/Animator.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

void ReadWorker(SceneObject& o, const Json& json) {
    ComponentFields f(json);
    Worker& w = *o.AddComponent<Worker>();
    f.Read("speed", w.speed);
    f.Read("workerPath", w.workerPath);
    f.Read("resourceCarryPath", w.resourceCarryPath);
    f.Read("resourceIconPath", w.resourceIconPath);
    if (const Json* icons = f.Take("resourcesIcons")) {
        if (!icons->is_array() || icons->size() < 2)
            throw ContentError("\"resourcesIcons\" must be [ammunition sprite, repair material sprite]");
        for (const Json& s : *icons) w.resourcesIcons.push_back(ReadSprite(s));
    }
    f.CheckAllUsed();
}

void ReadSpawner(SceneObject& o, const Json& json, SceneLinks& links) {
    ComponentFields f(json);
    WorkerSpawner& s = *o.AddComponent<WorkerSpawner>();
    links.Object(s.workerContainer, f, "workerContainer", o);
    ReadPoolItems(s.itemsToPool, f, links, o);
    f.CheckAllUsed();
}

}  // namespace

void RegisterWorkerReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    context.registry.Register("Worker", [](SceneObject& o, const Json& json) { ReadWorker(o, json); });
    context.registry.Register("WorkerSpawner",
                              [&links](SceneObject& o, const Json& json) { ReadSpawner(o, json, links); });
    context.registry.Register("WorkerAnimator", [](SceneObject& o, const Json& json) {
        ComponentFields(json).CheckAllUsed();
        o.AddComponent<Animator>(WorkerAnimatorController::Controller());
    });
    context.registry.Register("WorkerAnimation", [](SceneObject& o, const Json& json) {
        ComponentFields(json).CheckAllUsed();
        o.AddComponent<WorkerAnimation>();
    });
    RegisterFieldReader<WorkerPose>(context.registry, context.links, "WorkerPose");
}

}  // namespace qm
