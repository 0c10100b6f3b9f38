/*
 * Registers the readers for the zombie kinds, their attacks, death and pose, and for path finding,
 * spawning and pooling. Nearly all use the generic field reader. The exception is
 * "ZombieAnimator", which takes a kind from the content and sets up an Animator to match. Two
 * spawner calls are offered to buttons as well.
 */
#include "enemies/Enemy.h"
#include "enemies/EnemyBig.h"
#include "enemies/EnemyBigAttack.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyBossAttack.h"
#include "enemies/EnemyCrawl.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyNormal.h"
#include "enemies/EnemySpawner.h"
#include "enemies/ObjectPooler.h"
#include "enemies/RandomizeAnimationStart.h"
#include "enemies/ZombieAnimations.h"
#include "enemies/ZombiePose.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

#include "engine/Animator.h"
#include "engine/Label.h"
#include "pathfinding/PathAgent.h"
#include "pathfinding/PathGrid.h"

namespace qm {

using Json = nlohmann::ordered_json;

void RegisterEnemyReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;
    RegisterFieldReader<EnemyNormal>(registry, links, "EnemyNormal");
    RegisterFieldReader<EnemyCrawl>(registry, links, "EnemyCrawl");
    RegisterFieldReader<EnemyBig>(registry, links, "EnemyBig");
    RegisterFieldReader<EnemyBoss>(registry, links, "EnemyBoss");
    RegisterFieldReader<EnemyDeath>(registry, links, "EnemyDeath");
    RegisterFieldReader<EnemyBigAttack>(registry, links, "EnemyBigAttack");
    RegisterFieldReader<EnemyBossAttack>(registry, links, "EnemyBossAttack");
    // A recipe rather than a component's fields: the animator of a zombie kind's clips.
    context.registry.Register("ZombieAnimator", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        // The default for content that names no kind: an empty object gives the walking zombie.
        std::string kind = "walk";
        f.Read("kind", kind);
        // Has to follow the last Read, since it checks for fields that nothing has read. Without
        // it a misspelt "kind" would quietly produce a walking zombie.
        f.CheckAllUsed();
        // An unknown kind yields no controller and throws before the animator is added, so the
        // object is not left with an animator that has nothing to play. GameScene::Build puts the
        // file name in front of the message.
        auto controller = ZombieAnimations::Controller(kind);
        if (!controller)
            throw ContentError("\"kind\" must be walk, crawl, big or boss, found \"" + kind + "\"");
        auto* animator = o.AddComponent<Animator>(controller);
        // The walk name is passed whatever the kind, crawl and boss included; the kind selects
        // only the controller.
        animator->AddBehaviour<RandomizeAnimationStart>(std::string(ZombieAnimations::kWalk));
    });
    RegisterFieldReader<ZombiePose>(context.registry, context.links, "ZombiePose");
    RegisterFieldReader<PathAgent>(registry, links, "PathAgent");
    RegisterFieldReader<PathGrid>(registry, links, "PathGrid");
    RegisterFieldReader<EnemySpawner>(registry, links, "EnemySpawner");
    RegisterFieldReader<ObjectPooler>(registry, links, "ObjectPooler");
    // Both calls act on the spawner and ignore the JSON argument. "EnemySpawner.RestartLevel" is
    // separate from "Game.RestartLevel": the type in front decides which component restarts.
    context.actions.Register<EnemySpawner>("EnemySpawner.SpawnEnemy",
                                           [](EnemySpawner& s, const Json&) { s.SpawnEnemy(); });
    context.actions.Register<EnemySpawner>("EnemySpawner.RestartLevel",
                                           [](EnemySpawner& s, const Json&) { s.RestartLevel(); });
}

}  // namespace qm
