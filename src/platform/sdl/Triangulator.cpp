#include "platform/sdl/Triangulator.h"

#include <cmath>

namespace qm {
namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

// Shoelace formula, positive for counter-clockwise with y up: the square (0,0), (1,0), (1,1),
// (0,1) gives 1, and the reverse order gives -1.
float Triangulator::SignedArea(std::span<const Vec2> points) {
    float area = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    return area * 0.5f;
}

bool Triangulator::Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so that touching ears are refused.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

std::vector<uint32_t> Triangulator::Triangulate(std::span<const Vec2> points) {
    std::vector<uint32_t> out;
    Triangulate(points, out);
    return out;
}

bool Triangulator::StrictlyConvex(std::span<const Vec2> points, float area) {
    const size_t n = points.size();
    const float sign = area > 0 ? 1.0f : -1.0f;
    int flips = 0;
    float lastDy = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
        if (Cross(a, b, c) * sign <= 0) return false;
        // Turning the same way at every corner, the edges' direction goes round once exactly when
        // their y changes sign twice (a star turns round twice, four changes).
        const float dy = c.y - b.y;
        if (dy != 0) {
            if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++flips;
            lastDy = dy;
        }
    }
    for (size_t i = 0; i < n; ++i) {  // the change from the last edge to the first
        const float dy = points[(i + 1) % n].y - points[i].y;
        if (dy != 0) {
            if ((dy > 0) != (lastDy > 0)) ++flips;
            break;
        }
    }
    return flips <= 2;
}

bool Triangulator::Start(std::span<const Vec2> points, std::vector<uint32_t>& out, float& area) {
    out.clear();
    if (points.size() < 3) return false;
    area = SignedArea(points);
    return std::fabs(area) >= 1e-9f;
}

void Triangulator::Triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out) {
    float area = 0;
    if (!Start(points, out, area)) return;
    const size_t n = points.size();
    if (!StrictlyConvex(points, area)) {
        EarClip(points, out);
        return;
    }
    // Every corner is an ear, so clipping takes the first one each time: a fan about the last
    // counter-clockwise point, and the last three in ring order.
    const auto ring = [&](size_t i) { return static_cast<uint32_t>(area > 0 ? i : n - 1 - i); };
    for (size_t k = 0; k + 3 < n; ++k) out.insert(out.end(), {ring(n - 1), ring(k), ring(k + 1)});
    out.insert(out.end(), {ring(n - 3), ring(n - 2), ring(n - 1)});
}

void Triangulator::EarClip(std::span<const Vec2> points, std::vector<uint32_t>& out) {
    float area = 0;
    if (!Start(points, out, area)) return;
    const size_t n = points.size();

    // Work counter-clockwise.
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(area > 0 ? i : n - 1 - i);
    out.reserve((n - 2) * 3);

    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3 && guard < ring.size() * 2) {
        const size_t m = ring.size();
        const uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vec2 a = points[ia], b = points[ib], c = points[ic];
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const uint32_t ik = ring[k];
            if (ik == ia || ik == ib || ik == ic) continue;
            if (Inside(points[ik], a, b, c)) ear = false;
        }
        if (ear) {
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
            ++guard;
        }
    }
    if (ring.size() > 3) {
        // No ear left: the outline crosses itself. Fan the rest rather than drop it.
        for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
    } else {
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    }
}

}  // namespace qm
