#pragma once
// World-space point of the path-finder. Kept apart from the engine's vector so that the grid and the
// search build and test on their own; it has the same members and operations.

#include <cmath>

namespace qm {

struct PathVec {
    float x = 0, y = 0;
    constexpr PathVec() = default;
    constexpr PathVec(float ax, float ay) : x(ax), y(ay) {}
    constexpr PathVec operator+(PathVec o) const { return {x + o.x, y + o.y}; }
    constexpr PathVec operator-(PathVec o) const { return {x - o.x, y - o.y}; }
    constexpr PathVec operator*(float s) const { return {x * s, y * s}; }
    constexpr PathVec operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const PathVec&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    static float Distance(PathVec a, PathVec b) { return (a - b).Length(); }
    static constexpr float Dot(PathVec a, PathVec b) { return a.x * b.x + a.y * b.y; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

}  // namespace qm
