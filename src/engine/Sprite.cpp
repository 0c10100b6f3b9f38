/*
 * Builds sprites by filling in a default one, so fields a factory does not set, such as outline
 * and pivot, keep their defaults.
 */
#include "engine/Sprite.h"

#include <algorithm>

namespace qm {

Sprite Sprite::Image(std::string name, Vec2 size) {
    Sprite s;
    s.kind = Kind::Image;
    s.image = std::move(name);
    s.size = size;
    return s;
}

Sprite Sprite::Rectangle(Vec2 size, Color color) {
    Sprite s;
    s.kind = Kind::Rectangle;
    s.size = size;
    s.color = color;
    return s;
}

Sprite Sprite::Circle(float radius, Color color) {
    Sprite s;
    s.kind = Kind::Circle;
    s.size = {2 * radius, 2 * radius};
    s.color = color;
    return s;
}

Sprite Sprite::RoundedRect(Vec2 size, float cornerRadius, Color color) {
    Sprite s = Rectangle(size, color);
    s.kind = Kind::RoundedRect;
    // Limits the radius to half the shorter side: size 4 by 2 with radius 3 gives 1.
    s.cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(size.x, size.y) / 2);
    return s;
}

Sprite Sprite::Polygon(std::vector<Vec2> points, Color color) {
    Sprite s;
    s.kind = Kind::Polygon;
    s.color = color;
    if (!points.empty()) {
        Vec2 lo = points[0], hi = points[0];
        for (const Vec2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Size is the extent of the points, which are not shifted: (-1, 0) and (3, 2) give 4 by 2.
        s.size = hi - lo;
    }
    s.points = std::move(points);
    return s;
}

}  // namespace qm
