/*
 * Lets scene content build workers, their spawner, animation and pose from field tables, and adds
 * the workers' animator through a recipe without settings.
 */
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "towers/Worker.h"
#include "towers/WorkerAnimation.h"
#include "towers/WorkerAnimatorController.h"
#include "towers/WorkerPose.h"
#include "towers/WorkerSpawner.h"

#include "engine/Animator.h"

namespace qm {

void RegisterWorkerReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;
    RegisterFieldReader<Worker>(registry, links, "Worker");
    RegisterFieldReader<WorkerSpawner>(registry, links, "WorkerSpawner");
    // A recipe rather than a component's fields: the animator of the worker's clips.
    registry.Register("WorkerAnimator", [](SceneObject& o, const Json& json) {
        // The recipe has nothing to configure, so the fields are wrapped just to refuse unknown
        // keys. This runs first, so a misspelt entry adds no animator.
        ComponentFields(json).CheckAllUsed();
        o.AddComponent<Animator>(WorkerAnimatorController::Controller());
    });
    RegisterFieldReader<WorkerAnimation>(registry, links, "WorkerAnimation");
    RegisterFieldReader<WorkerPose>(registry, links, "WorkerPose");
}

}  // namespace qm
