/*
 * Computes which part of an image its fill shows, as a test for one point and as a polygon. Both
 * work in fractions of the rect with y upwards, and the canvas version scales the polygon onto the
 * world rect. The radial versions share the start angle and sweep direction, so the test and the
 * drawn shape agree.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr float kCentre = 0.5f;

// Directions of the radial origins in degrees, counter-clockwise from the right.
float RadialStart(int origin) {
    constexpr float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
    // The remainder of a negative number is negative in C++, so it is shifted back into range: -1
    // gives 3.
    return starts[((origin % 4) + 4) % 4];
}

// How far along the sweep an angle lies, 0 … 360.
float SweepOffset(float angle, float start, bool clockwise) {
    const float d = clockwise ? start - angle : angle - start;
    // Wraps negative differences too: clockwise from 270, an angle of 300 gives -30, which becomes
    // 330.
    return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f);
}

// Where a ray from the centre at this angle leaves the unit square.
Vec2 SquareEdgePoint(float degrees) {
    const float rad = degrees * kDeg2Rad;
    const Vec2 dir{std::cos(rad), std::sin(rad)};
    // The larger component reaches the border first; at 45 degrees both do, giving the corner (1,
    // 1).
    const float t = kCentre / std::max(std::fabs(dir.x), std::fabs(dir.y));
    return {kCentre + dir.x * t, kCentre + dir.y * t};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // Clamping would not catch a NaN, since every comparison with it is false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::FillCovers(Vec2 p) const {
    const float a = fillAmount_;
    if (a <= 0) return false;
    if (a >= 1) return true;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fillOrigin == kOriginRight ? p.x >= 1 - a : p.x <= a;
        case FillMethod::Vertical:
            return fillOrigin == kOriginTop ? p.y >= 1 - a : p.y <= a;
        case FillMethod::Radial360: {
            const Vec2 d{p.x - kCentre, p.y - kCentre};
            // The centre has no angle of its own, so any fill above zero covers it.
            if (d.x == 0 && d.y == 0) return true;
            const float angle = std::atan2(d.y, d.x) / kDeg2Rad;
            return SweepOffset(angle, RadialStart(fillOrigin), fillClockwise) <= a * 360.0f;
        }
    }
    return false;
}

std::vector<Vec2> Image::FillPolygon() const {
    const float a = fillAmount_;
    if (a <= 0) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float x0 = fillOrigin == kOriginRight ? 1 - a : 0, x1 = fillOrigin == kOriginRight ? 1 : a;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            const float y0 = fillOrigin == kOriginTop ? 1 - a : 0, y1 = fillOrigin == kOriginTop ? 1 : a;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial360: {
            const float start = RadialStart(fillOrigin);
            const float sweep = a * 360.0f;
            std::vector<std::pair<float, Vec2>> corners;
            for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
                const float offset = SweepOffset(corner, start, fillClockwise);
                // Strict limits keep a corner at the sweep's end from appearing twice, as the end
                // point is added below. A clockwise quarter from the bottom takes only the corner
                // at 225, giving (0.5, 0.5), (0.5, 0), (0, 0), (0, 0.5).
                if (offset > 0 && offset < sweep) corners.push_back({offset, SquareEdgePoint(corner)});
            }
            // The corners were visited counter-clockwise from 45 degrees, which need not be the
            // sweep order.
            std::sort(corners.begin(), corners.end(),
                      [](const auto& l, const auto& r) { return l.first < r.first; });
            std::vector<Vec2> out{{kCentre, kCentre}, SquareEdgePoint(start)};
            for (const auto& c : corners) out.push_back(c.second);
            out.push_back(SquareEdgePoint(fillClockwise ? start - sweep : start + sweep));
            return out;
        }
    }
    return {};
}

std::vector<Vec2> Image::FillPolygonOnCanvas() const {
    const Rect r = WorldRect();
    std::vector<Vec2> out = FillPolygon();
    for (Vec2& p : out) p = {r.x + p.x * r.width, r.y + p.y * r.height};
    return out;
}

}  // namespace qm
