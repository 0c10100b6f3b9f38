#pragma once
// An object's placement in the world, composed from the root down: the images of its local axes
// (an affine map of the plane, so rotation and scale at every level compose exactly), its origin,
// its depth (depths add up, unscaled), its rotation and its lossy scale.

#include <cmath>

#include "engine/Math.h"

namespace qm {

struct WorldTransform {
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    Vec2 origin{};
    float z = 0;
    /// Degrees. Under a mirroring (negative-determinant) parent a local rotation turns the other way,
    /// as the mirrored picture shows it.
    float rotation = 0;
    float cos = 1, sin = 0;  // of `rotation`
    /// The product of the local scales down the chain, signs included.
    Vec3 lossyScale{1, 1, 1};

    Vec2 Apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    Vec2 ApplyInverse(Vec2 world) const {
        const float det = axisX.x * axisY.y - axisX.y * axisY.x;
        if (det == 0) return {};
        const Vec2 d = world - origin;
        return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    }
    bool Mirrors() const { return axisX.x * axisY.y - axisX.y * axisY.x < 0; }

    /// This transform followed by a child's local position, rotation (degrees) and scale.
    WorldTransform Compose(Vec3 localPosition, float localRotation, Vec3 localScale) const {
        WorldTransform out;
        float c = 1, s = 0;
        if (localRotation != 0) {
            const float rad = localRotation * kDeg2Rad;
            c = std::cos(rad);
            s = std::sin(rad);
        }
        const Vec2 localX{localScale.x * c, localScale.x * s};
        const Vec2 localY{-localScale.y * s, localScale.y * c};
        out.axisX = axisX * localX.x + axisY * localX.y;
        out.axisY = axisX * localY.x + axisY * localY.y;
        out.origin = Apply(localPosition.xy());
        out.z = z + localPosition.z;
        out.rotation = rotation + (Mirrors() ? -localRotation : localRotation);
        if (out.rotation == rotation) {
            out.cos = cos;
            out.sin = sin;
        } else {
            const float rad = out.rotation * kDeg2Rad;
            out.cos = std::cos(rad);
            out.sin = std::sin(rad);
        }
        out.lossyScale = {lossyScale.x * localScale.x, lossyScale.y * localScale.y, lossyScale.z * localScale.z};
        return out;
    }
};

}  // namespace qm
