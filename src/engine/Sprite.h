#pragma once
// What a sprite shows: a picture by name, or a shape the front ends draw themselves (our pictures
// are mostly made of simple shapes). Sizes are world units at scale 1.

#include "engine/Math.h"

#include <string>
#include <vector>

namespace qm {

struct Sprite {
    enum class Kind { None, Image, Rectangle, Circle, RoundedRect, Polygon };

    Kind kind = Kind::None;
    std::string image;             ///< Image: the picture's name among the shipped pictures
    Vec2 size{1, 1};               ///< drawn width and height; a Circle fills it as an ellipse
    Color color = Color::White();  ///< a shape's fill; multiplied by the renderer's tint
    float cornerRadius = 0;        ///< RoundedRect
    std::vector<Vec2> points;      ///< Polygon, around the pivot
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    Vec2 pivot{0.5f, 0.5f};  ///< the point at the object's position, in fractions of size from bottom-left

    bool IsEmpty() const { return kind == Kind::None || (kind == Kind::Polygon && points.size() < 3); }

    static Sprite Image(std::string name, Vec2 size);
    static Sprite Rectangle(Vec2 size, Color color);
    static Sprite Circle(float radius, Color color);
    static Sprite RoundedRect(Vec2 size, float cornerRadius, Color color);
    static Sprite Polygon(std::vector<Vec2> points, Color color);
};

}  // namespace qm
