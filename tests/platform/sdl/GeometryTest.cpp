/*
 * Checks the geometry behind drawn shapes: how outlines are cut into triangles, and how discs and
 * rings are painted into pixels. The triangle tests work on index triples into the outline and use
 * signed areas to prove full cover without overlap; they also hold the quick route for convex
 * outlines to the exact output of ear clipping. The painter test reads the alpha of single pixels
 * and adds them up to compare with the true area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/ShapePainter.h"
#include "platform/sdl/Triangulator.h"

namespace qm {
namespace {

// Signed: positive when a, b, c run counterclockwise with y pointing up. For (0,0), (4,0), (4,3)
// it gives 4 * 3 / 2 = 6, and -6 with two corners swapped.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f; }

// The shoelace sum over the edges, with j one point behind i and starting at the last point, so
// the closing edge is included. The 4 by 3 square sums to 24 and gives 12. The absolute value
// makes the winding of the outline irrelevant.
float PolygonArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::fabs(area) * 0.5f;
}

TEST(TriangulatorTest, CoversSimplePolygonsExactly) {
    const std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {4, 0}, {4, 3}, {0, 3}},                                  // square
        {{0, 0}, {0, 3}, {4, 3}, {4, 0}},                                  // clockwise square
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}},                  // L (concave)
        {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}},  // four-point star
        {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}},                          // notch at the top
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        SCOPED_TRACE("shape " + std::to_string(s));
        const auto& p = shapes[s];
        const std::vector<uint32_t> tri = Triangulator::Triangulate(p);
        // A simple polygon of n points splits into n - 2 triangles; the L with its 6 points must
        // give 4, so 12 indices.
        ASSERT_EQ(tri.size(), (p.size() - 2) * 3);
        float total = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            const float area = TriangleArea(p[tri[i]], p[tri[i + 1]], p[tri[i + 2]]);
            // This holds for the clockwise square too, so the triangles come out counterclockwise
            // whichever way the outline runs. Without it, overlaps could cancel out in the total.
            EXPECT_GE(area, 0.0f) << "triangles keep one winding";
            total += area;
        }
        // Equal areas with no negative triangles: no overlap and no gaps.
        EXPECT_NEAR(total, PolygonArea(p), 1e-4);
    }
}

TEST(TriangulatorTest, ConvexOutlinesFanIntoTheTrianglesEarClippingGives) {
    // The same triangles, in the same order, so that the pixels do not change with the fast path.
    std::vector<Vec2> rounded;  // as turned rounded rectangles are outlined: nine points a corner
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k <= 8; ++k) {
            // Corner 0 sweeps 0 to 90 degrees around (1.5, 0.5), corner 1 goes on to 180 around
            // (-1.5, 0.5), and so on. That makes 36 points counterclockwise, with the straight
            // sides lying between the last point of one corner and the first of the next.
            const float a = (90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(k) / 8) * kDeg2Rad;
            const Vec2 centre{corner == 0 || corner == 3 ? 1.5f : -1.5f, corner < 2 ? 0.5f : -0.5f};
            rounded.push_back(centre + Vec2{std::cos(a) * 0.4f, std::sin(a) * 0.4f});
        }
    std::vector<Vec2> clockwise(rounded.rbegin(), rounded.rend());
    // The last outline is a five-pointed star that crosses itself. Its corners all turn the same
    // way, so looking at the turns alone would take it for convex, yet its result has to match ear
    // clipping as well.
    const std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {4, 0}, {4, 3}, {0, 3}},
        {{0, 0}, {0, 3}, {4, 3}, {4, 0}},
        {{0, 0}, {1, 0}, {0, 1}},
        {{2, 0}, {1, 1.7f}, {-1, 1.7f}, {-2, 0}, {-1, -1.7f}, {1, -1.7f}},
        rounded,
        clockwise,
        {{0, 0}, {2, 0}, {4, 0}, {4, 3}},                                   // a straight corner
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}},                   // concave
        {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},  // turns round twice
    };
    std::vector<uint32_t> fast, clipped;
    for (size_t s = 0; s < shapes.size(); ++s) {
        Triangulator::Triangulate(shapes[s], fast);
        Triangulator::EarClip(shapes[s], clipped);
        // Needed because two empty results would also compare equal.
        EXPECT_FALSE(fast.empty()) << "shape " << s;
        EXPECT_EQ(fast, clipped) << "shape " << s;
    }
}

TEST(TriangulatorTest, DegenerateOutlinesGiveNothing) {
    EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    // Four points on one line enclose no area, so having enough points is not sufficient for a
    // result.
    EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
}

TEST(ShapePainterTest, DiscIsSmoothRoundAndOfTheRightArea) {
    const PixelImage disc = ShapePainter::Disc(64);
    ASSERT_EQ(disc.width, 64);
    EXPECT_EQ(disc.At(32, 32)[3], 255);
    EXPECT_EQ(disc.At(0, 0)[3], 0);
    EXPECT_EQ(disc.At(63, 63)[3], 0);
    // Edge pixels are partly covered: smoothing, not a hard edge.
    int partial = 0;
    // Adds up alpha as fractions of a pixel, so partly covered edge pixels count by their share.
    // The sum must come within 32 of pi * 32 * 32, about 3217, which is a tolerance of one
    // percent.
    double coverage = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int a = disc.At(x, y)[3];
            partial += (a > 0 && a < 255) ? 1 : 0;
            coverage += a / 255.0;
            EXPECT_EQ(a, disc.At(63 - x, y)[3]) << "mirror symmetric";
        }
    EXPECT_GT(partial, 50);
    EXPECT_NEAR(coverage, 3.14159 * 32 * 32, 32.0);

    const PixelImage ring = ShapePainter::Ring(64, 4);
    EXPECT_EQ(ring.At(32, 32)[3], 0) << "a ring is hollow";
    // The second row from the top lies about 30.5 pixels from the centre of the image, inside the
    // band, so it must be fully opaque.
    EXPECT_EQ(ring.At(32, 1)[3], 255);
}

}  // namespace
}  // namespace qm
