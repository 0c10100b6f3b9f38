/*
 * Answers containment, nearest-point, overlap and ray questions for polygons and circles, keeping
 * no state between calls. The polygon tests pair the last point with the first, so a caller need
 * not repeat the first point to close the outline. Containment and nearest point both rest on the
 * clamped segment projection, and the circle overlap combines the two. The ray tests write
 * distance and normal only on a hit and leave them untouched on a miss.
 */
#include "engine/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

Vec2 Geometry2D::ClosestPointOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    // A repeated point gives an edge of zero length, which would divide by zero below.
    if (len2 <= 0) return a;
    float t = Vec2::Dot(p - a, ab) / len2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + ab * t;
}

bool Geometry2D::PolygonContains(std::span<const Vec2> polygon, Vec2 p) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    Vec2 lo = polygon[0], hi = polygon[0];
    for (const Vec2& q : polygon) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const float tol = kEdgeTolerance;
    // The box is widened by the tolerance so that a point just outside an edge still reaches the
    // edge test.
    if (p.x < lo.x - tol || p.x > hi.x + tol || p.y < lo.y - tol || p.y > hi.y + tol) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((ClosestPointOnSegment(a, b, p) - p).SqrLength() <= kEdgeTolerance * kEdgeTolerance) return true;
        // Counts the edges crossed to the right of p. Treating the two ends unequally (above, or
        // not above) counts a vertex at p's height once where the outline passes through it, and
        // keeps b.y - a.y from being zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Vec2 Geometry2D::PolygonClosestPoint(std::span<const Vec2> polygon, Vec2 p) {
    const size_t n = polygon.size();
    if (n == 0) return p;
    if (n == 1) return polygon[0];
    Vec2 best = polygon[0];
    float bestDist = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 q = ClosestPointOnSegment(polygon[i], polygon[(i + 1) % n], p);
        const float d = (q - p).SqrLength();
        if (d < bestDist) {  // strictly nearer: the first of equally near edges wins
            bestDist = d;
            best = q;
        }
    }
    return best;
}

bool Geometry2D::PolygonOverlapsCircle(std::span<const Vec2> polygon, Vec2 center, float radius) {
    // A circle wholly inside the polygon may be far from every edge, so the distance test alone
    // would miss it.
    if (PolygonContains(polygon, center)) return true;
    return (PolygonClosestPoint(polygon, center) - center).SqrLength() <= radius * radius;
}

bool Geometry2D::RayPolygon(Vec2 origin, Vec2 direction, float maxDistance, std::span<const Vec2> polygon,
                            float& distance, Vec2& normal) {
    const size_t n = polygon.size();
    bool hit = false;
    float best = maxDistance;
    for (size_t i = 0; i < n && n >= 2; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const Vec2 edge = b - a;
        const float denom = Cross(direction, edge);
        if (std::fabs(denom) < 1e-12f) continue;  // parallel: a grazing ray meets the neighbouring edges
        const Vec2 ao = a - origin;
        const float t = Cross(ao, edge) / denom;       // along the ray
        const float u = Cross(ao, direction) / denom;  // along the edge
        // best starts at maxDistance and shrinks with each hit, so the nearest crossing remains.
        if (t < 0 || t > best || u < 0 || u > 1) continue;
        best = t;
        hit = true;
        Vec2 nrm = Vec2{edge.y, -edge.x}.Normalized();
        // The perpendicular's side depends on the winding, so it is turned against the ray.
        if (Vec2::Dot(nrm, direction) > 0) nrm = nrm * -1.0f;
        normal = nrm;
    }
    if (hit) distance = best;
    return hit;
}

bool Geometry2D::RayCircle(Vec2 origin, Vec2 direction, float maxDistance, Vec2 center, float radius,
                           float& distance, Vec2& normal) {
    const Vec2 oc = origin - center;
    const float b = Vec2::Dot(oc, direction);
    const float c = oc.SqrLength() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return false;
    // The smaller root is the entry point: from (-5, 0) along (1, 0) to a radius of 2 at the
    // origin, b = -5, c = 21, disc = 4 and t = 3. It is negative from inside the circle, which
    // counts as a miss.
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (origin + direction * t - center).Normalized();
    return true;
}

}  // namespace qm
