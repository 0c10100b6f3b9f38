/*
 * Checks the order in which renderers are drawn and the life of particle effects. The draw list is
 * compared by object name, so it shows both what is left out and what covers what. The particle
 * tests step a World through time and compare the particles of separate runs or plays, which
 * requires bursts that repeat exactly and end on the game's scaled time.
 */
#include "engine/ParticleEffect.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

std::vector<std::string> Order(const World& world) {
    std::vector<std::string> out;
    for (const Renderer* r : Renderer::DrawList(world)) out.push_back(r->gameObject().name);
    return out;
}

// The position is local to the parent, and a smaller z is nearer to the viewer.
SpriteRenderer* Sprite(World& world, const std::string& name, float z, int order,
                       SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition({0, 0, z});
    // The name before the two colons is looked up among types and namespaces only, so this
    // function can share the name of the Sprite type.
    return o->AddComponent<SpriteRenderer>(Sprite::Rectangle({1, 1}, Color::White()), order);
}

TEST(RenderingTest, DrawListGoesBackToFront) {
    World world;
    SceneObject* field = world.CreateObject("Field");
    Sprite(world, "Ground", 0, -10);
    Sprite(world, "Tower", 0, 0, field);
    Sprite(world, "Zombie", -1, 0, field);  // nearer: drawn after the tower
    Sprite(world, "Far", 5, 0, field);
    Sprite(world, "Label", 0, 0, field->Find("Tower"));
    Sprite(world, "Bar", 0, 5);
    SpriteRenderer* hidden = Sprite(world, "Hidden", 0, 0);
    hidden->SetEnabled(false);
    world.CreateObject("Empty")->AddComponent<SpriteRenderer>();  // nothing to draw
    SceneObject* burst = world.CreateObject("Burst");
    auto* effect = burst->AddComponent<ParticleEffect>();
    // Places the burst between the sprites of order 0 and Bar at 5. It starts playing without a
    // call to Play, which is why it is in the first list.
    effect->sortingOrder = 1;

    // Sorting order counts first, so Ground at -10 leads. Within order 0 the larger z goes first:
    // Far at 5, then Tower and Label at 0, then Zombie at -1. At equal z a child follows its
    // parent.
    EXPECT_EQ(Order(world),
              (std::vector<std::string>{"Ground", "Far", "Tower", "Label", "Zombie", "Burst", "Bar"}));
    effect->Stop();
    field->Find("Tower")->SetActive(false);
    // A stopped effect leaves the list, and hiding the tower takes its child Label along.
    EXPECT_EQ(Order(world), (std::vector<std::string>{"Ground", "Far", "Zombie", "Bar"}));
}

TEST(RenderingTest, ParticleBurstIsRepeatableAndEndsInScaledTime) {
    auto burstAfter = [](float seconds, float timeScale) {
        World world;
        world.time().timeScale = timeScale;
        SceneObject* o = world.CreateObject("Merge");
        o->SetPosition(Vec3{3, 4, 0});
        auto* effect = o->AddComponent<ParticleEffect>();
        effect->count = 8;
        effect->gravity = 2;
        // Turns game seconds into real frames, rounded: 0.4 s is 24 frames at normal speed and 6
        // at four times the speed.
        const int frames = static_cast<int>(seconds * 60 / timeScale + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60);
        return std::make_pair(effect->Particles(), effect->isPlaying());
    };
    const auto [a, playingA] = burstAfter(0.4f, 1);
    const auto [b, playingB] = burstAfter(0.4f, 1);
    const auto [c, playingC] = burstAfter(0.4f, 4);
    ASSERT_EQ(a.size(), 8u);
    ASSERT_TRUE(playingA && playingB && playingC);
    bool spread = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality on purpose: two runs with the same steps must not differ at all.
        EXPECT_EQ(a[i].position, b[i].position) << "the same burst in two worlds";
        // Six large steps replace 24 small ones here, so the positions may differ slightly.
        EXPECT_NEAR(a[i].position.x, c[i].position.x, 0.05f) << "game speed only shortens it";
        const float d = Vec2::Distance(a[i].position, {3, 4});
        EXPECT_LE(d, 3 * 0.4f + 0.2f);
        // Guards against a burst whose particles all sit in one place, which would pass the other
        // checks.
        spread = spread || Vec2::Distance(a[i].position, a[0].position) > 0.1f;
        EXPECT_LT(a[i].color.a, 1.0f) << "fading out";
    }
    EXPECT_TRUE(spread) << "particles fly apart";
    EXPECT_FALSE(burstAfter(1.0f, 1).second) << "over after its lifetime";
    // At eight times the speed 7.5 frames round to 8, a little over one scaled second.
    EXPECT_FALSE(burstAfter(1.0f, 8).second);
}

TEST(RenderingTest, EachPlayIsANewButRepeatableBurst) {
    World world;
    SceneObject* hit = world.CreateObject("Hit");
    // Inactive before the effect is added, so that playOnEnable can be turned off before the first
    // activation.
    hit->SetActive(false);
    auto* effect = hit->AddComponent<ParticleEffect>();
    effect->playOnEnable = false;
    hit->SetActive(true);
    world.Step(0.1f, 0.1f);
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    world.Step(0.1f, 0.1f);
    const auto first = effect->Particles();
    // Restarts the effect; after the same 0.1 s the count matches but the positions must not.
    effect->Play();
    world.Step(0.1f, 0.1f);
    const auto second = effect->Particles();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first[0].position, second[0].position);
    // Deactivating ends the burst and clears its particles, not just its drawing.
    effect->gameObject().SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->Particles().empty());
}

}  // namespace
}  // namespace qm
