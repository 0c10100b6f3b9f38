/*
 * Answers each query by filtering the world's enabled colliders through Collect and then, except
 * in Colliders, sorting what remains. Point and circle queries sort by an OrderKey alone; rays
 * sort by distance and use the key to break ties. The single-result queries run the full query and
 * take its first entry, so they cost as much as the All versions.
 */
#include "engine/Physics2D.h"

#include "engine/EnabledList.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

namespace {

// A world without a collider list counts as having no colliders. The empty vector is static
// because the function returns a reference.
const std::vector<Collider2D*>& Registered(const World& world) {
    static const std::vector<Collider2D*> none;
    const auto* list = world.FindSystem<EnabledList<Collider2D>>();
    return list ? list->items() : none;
}

// Checks the layer, then whether the collider can be queried, and only then runs the shape test,
// so test never sees a collider the first two rule out. The result keeps the order of the enabled
// list.
template <typename Test>
std::vector<Collider2D*> Collect(const World& world, LayerMask mask, Test test) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registered(world))
        if (mask.Contains(c->layer()) && c->IsQueryable() && test(*c)) out.push_back(c);
    return out;
}

// What hit order depends on, gathered once per collider so that a sort need not climb the
// hierarchy at each comparison.
struct OrderKey {
    float z;
    std::vector<int> path;  // sibling indices from the root down to the object
    int component;
};

OrderKey KeyOf(const Collider2D& c) {
    const SceneObject& o = c.gameObject();
    OrderKey key{o.Position().z, {}, 0};
    // The climb gathers indices from the object up to its root, so they are reversed to compare
    // from the root down. The third child of the root with index 1 yields {2, 1}, then {1, 2}.
    for (const SceneObject* p = &o; p; p = p->parent()) key.path.push_back(p->GetSiblingIndex());
    std::reverse(key.path.begin(), key.path.end());
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &c) key.component = static_cast<int>(i);
    return key;
}

// Whether a comes before b in hit order.
bool Before(const OrderKey& a, const OrderKey& b) {
    // Compared exactly, since a tolerance would break the consistent ordering that
    // std::stable_sort requires.
    if (a.z != b.z) return a.z < b.z;
    // The paths are passed in swapped order to put later ones first. {0, 3} comes before {0, 2},
    // and a child {0, 2} before its parent {0}, because a prefix counts as smaller.
    if (a.path != b.path) {
        // Later in depth-first order first; a descendant (a longer path through its ancestor) is later.
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    }
    return a.component < b.component;
}

}  // namespace

void Physics2D::SortByHitOrder(std::vector<Collider2D*>& colliders) {
    if (colliders.size() < 2) return;
    std::vector<std::pair<OrderKey, Collider2D*>> keyed;
    keyed.reserve(colliders.size());
    for (Collider2D* c : colliders) keyed.emplace_back(KeyOf(*c), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i] = keyed[i].second;
}

Collider2D* Physics2D::OverlapPoint(const World& world, Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> hits = OverlapPointAll(world, point, mask);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const World& world, Vec2 point, LayerMask mask) {
    auto hits = Collect(world, mask, [&](const Collider2D& c) { return c.OverlapPoint(point); });
    SortByHitOrder(hits);
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const World& world, Vec2 center, float radius,
                                                     LayerMask mask) {
    auto hits = Collect(world, mask, [&](const Collider2D& c) { return c.OverlapCircle(center, radius); });
    SortByHitOrder(hits);
    return hits;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const World& world, Vec2 origin, Vec2 direction,
                                                float distance, LayerMask mask) {
    // The colliders get a direction of length 1, or zero for a vector too short to normalise, so
    // the length the caller passes does not stretch the ray.
    const Vec2 dir = direction.Normalized();
    std::vector<std::pair<RaycastHit2D, OrderKey>> hits;
    // The test accepts everything here, leaving Collect to check layers and queryability before
    // the ray test below.
    for (Collider2D* c : Collect(world, mask, [](const Collider2D&) { return true; })) {
        RaycastHit2D hit;
        if (c->Raycast(origin, dir, distance, hit)) hits.emplace_back(hit, KeyOf(*c));
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        // Ties are common when the ray starts inside several overlapping colliders: all are hit at
        // distance 0, and hit order decides.
        if (a.first.distance != b.first.distance) return a.first.distance < b.first.distance;
        return Before(a.second, b.second);
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.first);
    return out;
}

RaycastHit2D Physics2D::Raycast(const World& world, Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask) {
    std::vector<RaycastHit2D> hits = RaycastAll(world, origin, direction, distance, mask);
    // A miss returns a default RaycastHit2D.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::Colliders(const World& world, LayerMask mask) {
    return Collect(world, mask, [](const Collider2D&) { return true; });
}

}  // namespace qm
