// The rasterizer: coverage of filled shapes, anti-aliased edges and the straight-alpha output.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "canvas.h"

namespace assetgen {
namespace {

float totalAlpha(const Canvas& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.at(x, y).a;
    return sum;
}

struct AreaCase {
    const char* name;
    std::function<Shape()> shape;
    float area;  // exact area in pixels
};

TEST(Raster, FilledShapesCoverTheirArea) {
    const AreaCase cases[] = {
        {"circle off the pixel grid", [] { return circle(Vec2{32.3f, 31.7f}, 20.0f); }, kPi * 400.0f},
        {"ellipse", [] { return ellipse(Vec2{32, 32}, Vec2{25, 12}); }, kPi * 25.0f * 12.0f},
        {"rounded rectangle", [] { return roundRect(Vec2{10, 14}, Vec2{54, 40}, 8); },
         44.0f * 26.0f - (4.0f - kPi) * 64.0f},
        {"triangle", [] { return polygon({{8, 56}, {56, 56}, {32, 8}}); }, 0.5f * 48.0f * 48.0f},
        {"ring", [] { return ring(Vec2{32, 32}, 20, 4); }, kPi * (24.0f * 24.0f - 16.0f * 16.0f)},
        {"disc with a hole", [] { return subtract(circle(Vec2{32, 32}, 24), circle(Vec2{32, 32}, 10)); },
         kPi * (24.0f * 24.0f - 10.0f * 10.0f)},
        {"two overlapping squares", [] {
             return unite(roundRect(Vec2{8, 8}, Vec2{40, 40}, 0), roundRect(Vec2{24, 24}, Vec2{56, 56}, 0));
         }, 2.0f * 32.0f * 32.0f - 16.0f * 16.0f},
    };
    for (const AreaCase& tc : cases) {
        Canvas c(64, 64);
        c.fill(tc.shape(), kWhite);
        EXPECT_NEAR(totalAlpha(c), tc.area, tc.area * 0.01f) << tc.name;
    }
}

TEST(Raster, EdgesAreAntiAliasedAndOutsideStaysClear) {
    Canvas c(64, 64);
    c.fill(circle(Vec2{32, 32}, 20), kWhite);
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (c.at(x, y).a > 0.05f && c.at(x, y).a < 0.95f) ++partial;
    EXPECT_GT(partial, 60);  // a circle of radius 20 has about 125 edge pixels
    EXPECT_FLOAT_EQ(c.at(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(c.at(2, 2).a, 0.0f);
    EXPECT_FLOAT_EQ(c.at(32, 9).a, 0.0f);  // 2.5 px outside the edge
}

TEST(Raster, UnionHasNoSeamWhereItsPartsOverlap) {
    // The edge of one part that lies deep inside another must not show through.
    Canvas c(64, 64);
    const Shape big = circle(Vec2{34, 32}, 22), small = circle(Vec2{22, 32}, 12);
    c.fill(unite(std::vector<Shape>{small, big, roundRect(Vec2{40, 4}, Vec2{60, 12}, 2)}), kWhite);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (big.sdf(Vec2{x + 0.5f, y + 0.5f}) < -1.0f) {
                EXPECT_FLOAT_EQ(c.at(x, y).a, 1.0f) << x << "," << y;
            }
        }
}

TEST(Raster, OutputIsStraightAlpha) {
    Canvas c(4, 4);
    c.fill(roundRect(Vec2{0, 0}, Vec2{4, 4}, 0), rgb(255, 128, 0), 0.5f);
    const std::vector<uint8_t> px = c.toRgba8();
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
}

TEST(Raster, ClearPixelsNextToPaintTakeItsColourNotBlack) {
    // Filtered scaling mixes neighbours; transparent black would darken every soft edge.
    Canvas c(32, 32);
    c.fill(circle(Vec2{16, 16}, 8), rgb(255, 40, 40));
    const std::vector<uint8_t> px = c.toRgba8();
    const size_t outside = (16u * 32u + 26u) * 4u;  // two pixels right of the edge
    EXPECT_EQ(px[outside + 3], 0);
    EXPECT_GT(px[outside + 0], 240);
    EXPECT_LT(px[outside + 1], 60);
    const size_t far = 0;  // the corner, beyond the bleed, stays as it was
    EXPECT_EQ(px[far + 3], 0);
}

TEST(Raster, LaterPaintGoesOverEarlierPaint) {
    Canvas c(8, 8);
    c.fill(roundRect(Vec2{0, 0}, Vec2{8, 8}, 0), rgb(0, 0, 255));
    c.fill(roundRect(Vec2{0, 0}, Vec2{8, 8}, 0), rgb(255, 0, 0), 0.25f);
    const Color p = c.straightAt(3, 3);
    EXPECT_NEAR(p.r, 0.25f, 1e-4f);
    EXPECT_NEAR(p.b, 0.75f, 1e-4f);
    EXPECT_NEAR(p.a, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace assetgen
