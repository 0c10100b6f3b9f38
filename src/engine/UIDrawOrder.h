#pragma once
// The order in which the front ends draw the UI, back to front, and in reverse the order in which
// the UI ray query looks for a hit. See Canvas for the rules.
//
// A front end, once per frame: Canvas::ForceUpdateCanvases, then for each graphic of Graphics() its
// WorldRect through Letterbox::CanvasToScreen, in DrawColor; an Image by its picture or shape cut
// to FillPolygonOnCanvas, a Label by its Runs (characters of animated runs moved by
// RichText::AnimationOffset); the object's localRotation turns it about UIRect::WorldPivot.

#include <vector>

namespace qm {

class Canvas;
class UIGraphic;
class World;

class UIDrawOrder {
public:
    /// Active, enabled canvases that sort on their own, lowest sortingOrder first, ties in hierarchy
    /// order.
    static std::vector<Canvas*> Canvases(const World& world);
    /// Every active, enabled graphic, back to front.
    static std::vector<UIGraphic*> Graphics(const World& world);
    /// The graphics that draw with this canvas, back to front (those under canvases of their own
    /// sorting excluded).
    static std::vector<UIGraphic*> Graphics(const Canvas& canvas);
};

}  // namespace qm
