// Point queries over a field of colliders, and one step of a crowd of animators.

#include "engine/AnimationEventReceiver.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/PolygonCollider2D.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace qm {
namespace {

// 300 colliders, a third of each kind, on a 30 x 30 field, under a few containers.
void BuildField(World& world) {
    std::vector<SceneObject*> containers;
    for (int i = 0; i < 5; ++i) containers.push_back(world.CreateObject("Container"));
    // Since 3 and 5 share no factor, each container gets 60 objects, 20 of each collider kind. The
    // grid is 20 columns by 15 rows: i = 47 lands in column 7, row 2, at (10.5, 4).
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = world.CreateObject("Thing", containers[static_cast<size_t>(i % 5)]);
        o->SetPosition(Vec3{static_cast<float>(i % 20) * 1.5f, static_cast<float>(i / 20) * 2.0f, 0});
        o->SetLocalRotation(static_cast<float>(i * 7 % 90));
        switch (i % 3) {
            case 0:
                o->AddComponent<BoxCollider2D>(Vec2{1.2f, 0.8f});
                break;
            case 1:
                o->AddComponent<CircleCollider2D>(0.6f);
                break;
            default:
                o->AddComponent<PolygonCollider2D>(
                    std::vector<Vec2>{{0, 0}, {1, 0}, {1, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}});
        }
    }
}

void BM_OverlapPointAll300(benchmark::State& state) {
    World world;
    BuildField(world);
    // Fixed points computed before timing, so runs are comparable. Both factors are coprime to
    // 300, so no coordinate repeats within the 256 points, and each lies between 0 and 29.9: i =
    // 10 gives (7, 23).
    std::vector<Vec2> points;
    for (int i = 0; i < 256; ++i)
        points.push_back({static_cast<float>(i * 37 % 300) / 10, static_cast<float>(i * 53 % 300) / 10});
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division and works only while the point count is a
        // power of two. Summing the hits keeps every query's result in use.
        hits += Physics2D::OverlapPointAll(world, points[i++ & 255]).size();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_OverlapPointAll300);

// Gives each animated object a receiver whose handler does almost nothing, leaving event delivery
// as the cost.
class Relay : public ComponentOf<Relay>, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string&) override { ++count; }
    int count = 0;
};

void BM_StepWith500Animators(benchmark::State& state) {
    // One controller is handed to all 500 animators; the bools are set on each animator.
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("AtTarget");
    c->AddBool("Destroyed");
    c->AddState("Walk", 0.8f, true);
    c->AddEvent("Walk", "Step", 0.4f);
    c->AddState("Attack", 0.5f, true);
    c->AddEvent("Attack", "Attack", 0.3f);
    c->AddEvent("Attack", "AttackFinished", 0.5f);
    c->AddState("Death", 0.6f);
    c->AddTransition("Walk", "Attack", {AnimatorController::Condition::If("AtTarget")});
    c->AddTransition("Attack", "Walk", {AnimatorController::Condition::IfNot("AtTarget")});
    c->AddAnyStateTransition("Death", {AnimatorController::Condition::If("Destroyed")});
    World world;
    std::vector<Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = world.CreateObject("Zombie");
        o->AddComponent<Relay>();
        Animator* a = o->AddComponent<Animator>(c);
        // Even animators meet the condition for Attack and odd ones stay in Walk. Nothing changes
        // the bools afterwards, so the crowd keeps a 250/250 split during timing.
        a->SetBool("AtTarget", i % 2 == 0);
        animators.push_back(a);
    }
    for (auto _ : state) world.Step(2.0f / 60, 2.0f / 60);
}
BENCHMARK(BM_StepWith500Animators);

}  // namespace
}  // namespace qm
