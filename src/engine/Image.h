#pragma once
// A picture, or a generated shape when it has none, tinted by its colour and cut by a fill.
//
// The fill always applies: fillAmount 1 (the default) shows the whole image. Horizontal and vertical
// fills keep the part from the origin edge; the radial fill sweeps from the origin direction around
// the rect's centre, clockwise unless told otherwise, the way a cool-down dial runs. Presses hit the
// whole rect, whatever the shape or the fill.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/UIGraphic.h"

#include <string>
#include <vector>

namespace qm {

enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Drawn when the image has no picture (or the front end has none of that name).
enum class ImageShape { Rectangle, RoundedRectangle, Circle };
inline constexpr FieldChoices<ImageShape, 3> kImageShapes{
    {{"Rectangle", ImageShape::Rectangle}, {"RoundedRectangle", ImageShape::RoundedRectangle}, {"Circle", ImageShape::Circle}}};
inline constexpr FieldChoices<FillMethod, 3> kFillMethods{
    {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}}};

class Image : public ComponentOf<Image, UIGraphic> {
public:
    // fillOrigin values.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;  // Horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;  // Vertical
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    template <typename V>
    static void Fields(V& v) {
        UIGraphic::Fields(v);
        v.Value("sprite", &Image::sprite);
        v.Enum("shape", &Image::shape, kImageShapes);
        v.Enum("fillMethod", &Image::fillMethod, kFillMethods);
        v.Value("fillOrigin", &Image::fillOrigin);
        v.Value("fillClockwise", &Image::fillClockwise);
        v.Value("fillAmount", &Image::fillAmount_, &Image::SetFillAmount);
    }

    std::string sprite;  ///< picture name; empty: the shape
    ImageShape shape = ImageShape::Rectangle;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    /// Limited to 0 … 1; a value that is not a number empties the fill.
    void SetFillAmount(float amount);

    /// Whether the fill covers this point of the rect, given in rect fractions (0 … 1 each way).
    bool FillCovers(Vec2 normalized) const;
    /// The filled part as a convex-or-star polygon in rect fractions. A radial fill gives the centre
    /// first and then its outline points in sweep order, to be drawn as a fan around the centre.
    /// Empty when nothing is filled.
    std::vector<Vec2> FillPolygon() const;
    /// FillPolygon placed on the canvas.
    std::vector<Vec2> FillPolygonOnCanvas() const;

private:
    float fillAmount_ = 1;
};

}  // namespace qm
