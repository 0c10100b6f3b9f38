#pragma once
// Anti-aliased white shapes on transparent ground, for tinting at draw time. The software renderer
// draws polygons without smoothing, so round things are painted once into pictures instead.

#include "platform/sdl/PixelImage.h"

namespace qm {

class ShapePainter {
public:
    /// A filled disc touching the picture's edges.
    static PixelImage Disc(int diameter);
    /// A ring of the given thickness whose outer edge touches the picture's edges.
    static PixelImage Ring(int diameter, float thickness);

private:
    /// Coverage of the pixel whose centre lies `distance` from the edge, inside when positive.
    static float Coverage(float distance);
};

}  // namespace qm
