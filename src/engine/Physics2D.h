#pragma once
// Queries over the colliders of a world (see Collider2D for which take part).
//
// Hit order, for every query that returns several colliders and for OverlapPoint's choice:
//  1. nearer the camera first: the lower world z (the camera looks along +z);
//  2. at equal z, later in hierarchy order first: hierarchy order is depth-first with parents before
//     their children and children in their order, so a child comes before its parent and a later
//     sibling before an earlier one, as they are drawn over one another;
//  3. on one object, in the order the colliders were added.
// Ray queries order by distance first, then by the same rules.
//
// A query scans the enabled colliders, computing each world shape at the moment of the query, so a
// moved object is found where it is now.

#include "engine/Collider2D.h"
#include "engine/LayerMask.h"
#include "engine/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace qm {

class World;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The first collider in hit order containing the point (on its outline counts), or nullptr.
    static Collider2D* OverlapPoint(const World& world, Vec2 point, LayerMask mask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapPointAll(const World& world, Vec2 point,
                                                    LayerMask mask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapCircleAll(const World& world, Vec2 center, float radius,
                                                     LayerMask mask = LayerMask::Everything());
    /// The first collider along the ray. A collider containing the origin is hit at distance 0; a zero
    /// direction makes this a point query.
    static RaycastHit2D Raycast(const World& world, Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = LayerMask::Everything());
    static std::vector<RaycastHit2D> RaycastAll(const World& world, Vec2 origin, Vec2 direction,
                                                float distance = kInfinity,
                                                LayerMask mask = LayerMask::Everything());
    /// The nearest point of the collider's outline, for a point inside as for one outside.
    static Vec2 ClosestPoint(const Collider2D& collider, Vec2 point) { return collider.ClosestPoint(point); }

    /// Every collider now taking part, on the mask's layers, in no particular but repeatable order
    /// (for scans that want all shapes, such as the path grid).
    static std::vector<Collider2D*> Colliders(const World& world, LayerMask mask = LayerMask::Everything());
    /// Sorts colliders into hit order.
    static void SortByHitOrder(std::vector<Collider2D*>& colliders);
};

}  // namespace qm
