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

namespace {

using Json = nlohmann::ordered_json;

std::vector<Sprite> ReadSprites(ComponentFields& f, const char* key) {
    std::vector<Sprite> out;
    if (const Json* list = f.Take(key)) {
        if (!list->is_array()) throw ContentError(std::string("\"") + key + "\" must be an array of sprites");
        for (const Json& s : *list) out.push_back(ReadSprite(s));
    }
    return out;
}

std::vector<Color> ReadColors(ComponentFields& f, const char* key) {
    std::vector<Color> out;
    if (const Json* list = f.Take(key)) {
        if (!list->is_array()) throw ContentError(std::string("\"") + key + "\" must be an array of colours");
        for (const Json& c : *list) out.push_back(ComponentFields::ToColor(c, key));
    }
    return out;
}

void ReadEnemy(Enemy& e, ComponentFields& f) {
    e.headSprites = ReadSprites(f, "headSprites");
    e.bodies = ReadSprites(f, "bodies");
    e.arm1 = ReadSprites(f, "arm1");
    e.arm2 = ReadSprites(f, "arm2");
    e.colorBodyArm = ReadColors(f, "colorBodyArm");
    e.colorLegs = ReadColors(f, "colorLegs");
    f.Read("zombie", e.parts.zombie);
    f.Read("aimBody", e.parts.aimBody);
    f.Read("aimHead", e.parts.aimHead);
    f.Read("healthContainer", e.parts.healthContainer);
    f.Read("healthFill", e.parts.healthFill);
    f.Read("coins", e.parts.coins);
    f.Read("textCoins", e.parts.textCoins);
}

template <typename T>
void AddEnemyKind(ReaderContext& context, const char* type) {
    context.registry.Register(type, [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        T& e = *o.AddComponent<T>();
        ReadEnemy(e, f);
        if constexpr (requires { e.attackStrength; }) f.Read("attackStrength", e.attackStrength);
        f.CheckAllUsed();
    });
}

template <typename T>
void AddPlain(ReaderContext& context, const char* type) {
    context.registry.Register(type, [](SceneObject& o, const Json& json) {
        ComponentFields(json).CheckAllUsed();
        o.AddComponent<T>();
    });
}

}  // namespace

void ReadPoolItems(std::vector<ObjectPoolItem>& items, ComponentFields& f, SceneLinks& links, SceneObject& o) {
    const Json* list = f.Take("itemsToPool");
    if (!list) return;
    if (!list->is_array()) throw ContentError("\"itemsToPool\" must be an array");
    // Sized first: the references are filled in place, possibly once later files are built.
    items.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        ComponentFields item((*list)[i]);
        ObjectPoolItem& entry = items[i];
        links.Template(entry.objectToPool, item, "objectToPool", o);
        item.Read("amountToPool", entry.amountToPool);
        item.Read("shouldExpand", entry.shouldExpand);
        item.CheckAllUsed();
    }
}

namespace {

void ReadSpawner(SceneObject& o, const Json& json, ReaderContext& context) {
    ComponentFields f(json);
    SceneLinks& links = context.links;
    EnemySpawner& s = *o.AddComponent<EnemySpawner>();
    links.Object(s.enemyContainer, f, "enemyContainer", o);
    links.Templates(s.enemyTemplates, f, "enemyTemplates", o);
    ReadPoolItems(s.itemsToPool, f, links, o);
    f.Read("maxZombies", s.maxZombies);
    links.Component(s.animatorEnemy, f, "animatorEnemy", o);
    links.Object(s.buttonSpawn, f, "buttonSpawn", o);
    links.Component(s.enemyText, f, "enemyText", o);
    links.Object(s.waveStart, f, "waveStart", o);
    links.Object(s.waveClear, f, "waveClear", o);
    links.Object(s.waveBoss, f, "waveBoss", o);
    links.Object(s.levelEnd, f, "levelEnd", o);
    links.Object(s.footer, f, "footer", o);
    links.Object(s.waveIndicator, f, "waveIndicator", o);
    links.Object(s.leftIdle, f, "leftIdle", o);
    f.CheckAllUsed();
}

}  // namespace

void RegisterEnemyReaders(ReaderContext& context) {
    AddEnemyKind<EnemyNormal>(context, "EnemyNormal");
    AddEnemyKind<EnemyCrawl>(context, "EnemyCrawl");
    AddEnemyKind<EnemyBig>(context, "EnemyBig");
    AddEnemyKind<EnemyBoss>(context, "EnemyBoss");
    AddPlain<EnemyDeath>(context, "EnemyDeath");
    AddPlain<EnemyBigAttack>(context, "EnemyBigAttack");
    AddPlain<EnemyBossAttack>(context, "EnemyBossAttack");
    context.registry.Register("ZombieAnimator", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        std::string kind = "walk";
        f.Read("kind", kind);
        auto controller = ZombieAnimations::Controller(kind);
        if (!controller)
            throw ContentError("\"kind\" must be walk, crawl, big or boss, found \"" + kind + "\"");
        f.CheckAllUsed();
        auto* animator = o.AddComponent<Animator>(controller);
        animator->AddBehaviour<RandomizeAnimationStart>(std::string(ZombieAnimations::kWalk));
    });
    RegisterFieldReader<ZombiePose>(context.registry, context.links, "ZombiePose");
    context.registry.Register("PathAgent", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        PathAgent& a = *o.AddComponent<PathAgent>();
        float speed = a.speed();
        f.Read("speed", speed);
        a.SetSpeed(speed);
        f.Read("repathRate", a.core().repathRate);
        f.Read("repathDistance", a.core().repathDistance);
        f.Read("teleportDistance", a.core().teleportDistance);
        f.CheckAllUsed();
    });
    context.registry.Register("PathGrid", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        PathGrid& g = *o.AddComponent<PathGrid>();
        f.Read("center", g.settings.center);
        f.Read("cellSize", g.settings.cellSize);
        f.Read("width", g.settings.width);
        f.Read("height", g.settings.height);
        f.Read("collisionRadius", g.settings.collisionRadius);
        g.obstacleLayers = f.Texts("obstacleLayers");
        f.Read("scanOnStart", g.scanOnStart);
        size_t budget = g.searchBudget;
        f.Read("searchBudget", budget);
        g.searchBudget = budget;
        f.CheckAllUsed();
    });
    context.registry.Register(
        "EnemySpawner", [&context](SceneObject& o, const Json& json) { ReadSpawner(o, json, context); });
    context.registry.Register("ObjectPooler", [&context](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        ObjectPooler& p = *o.AddComponent<ObjectPooler>();
        if (const Json* items = f.Take("itemsToPool")) {
            if (!items->is_array()) throw ContentError("\"itemsToPool\" must be an array");
            p.itemsToPool.resize(items->size());
            for (size_t i = 0; i < items->size(); ++i) {
                ComponentFields item((*items)[i]);
                context.links.Template(p.itemsToPool[i].objectToPool, item, "objectToPool", o);
                item.Read("amountToPool", p.itemsToPool[i].amountToPool);
                item.Read("shouldExpand", p.itemsToPool[i].shouldExpand);
                item.CheckAllUsed();
            }
        }
        f.CheckAllUsed();
    });
    context.actions.Register<EnemySpawner>("EnemySpawner.SpawnEnemy",
                                           [](EnemySpawner& s, const Json&) { s.SpawnEnemy(); });
    context.actions.Register<EnemySpawner>("EnemySpawner.RestartLevel",
                                           [](EnemySpawner& s, const Json&) { s.RestartLevel(); });
}

}  // namespace qm
