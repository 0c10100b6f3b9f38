/*
 * Plain value types whose arithmetic returns new values and, apart from the compound assignments
 * of Vec2, leaves the operands alone. Nothing here clamps or checks for overflow, so callers that
 * need finite numbers test them with IsFinite.
 */
#pragma once
// Small value types for positions, scales and colours.

#include <cmath>

namespace qm {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the other side must then be squared
    // too.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        const float len = Length();
        // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so
        // callers must expect a result without direction.
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    /// Moves current towards target by at most maxDelta without overshooting.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        const Vec2 d = target - current;
        const float dist = d.Length();
        // From (0, 0) towards (3, 4) with maxDelta 2 the distance is 5 and the result (1.2, 1.6).
        // The test for zero distance prevents a division by zero when maxDelta is negative.
        if (dist <= maxDelta || dist == 0.0f) return target;
        return current + d / dist * maxDelta;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    // Not explicit, so a Vec2 passes wherever a Vec3 is expected, with z 0.
    constexpr Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Takes channels from 0 to 255: Rgb(255, 51, 0) gives (1, 0.2, 0, 1). Values outside that
    // range are not clamped.
    static constexpr Color Rgb(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
};

inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;

}  // namespace qm
