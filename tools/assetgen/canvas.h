// An RGBA float image with premultiplied alpha and the drawing operations the painters need.
#pragma once

#include <cstdint>
#include <vector>

#include "paint.h"
#include "shape.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Vec2 centre() const { return size() * 0.5f; }
    Box box() const { return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}; }

    // Paint the inside of `shape`. `feather` is the width in pixels of the soft edge (1 = crisp).
    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f, float feather = 1.0f);
    void fill(const Shape& shape, Color color, float opacity = 1.0f, float feather = 1.0f);
    // A halo around `shape` fading out over `radius` pixels; inside the shape it has full strength.
    void glow(const Shape& shape, float radius, Color color, float strength = 1.0f);
    // Paint the inside of `clip` with a colour (and alpha) computed per pixel, for noise textures.
    void fillField(const Shape& clip, const std::function<Color(Vec2)>& colorAt);
    // Composite `src` with its top-left corner at (x, y), scaled by `scale` (box-filtered when < 1).
    void draw(const Canvas& src, float x, float y, float scale = 1.0f, float opacity = 1.0f);
    void clear(Color c);

    // Premultiplied pixel access.
    Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Straight colour at a pixel.
    Color straightAt(int x, int y) const;

    // 8-bit straight-alpha RGBA. Fully transparent pixels take the colour of their visible neighbours
    // so that filtered scaling in the game does not pull dark fringes into soft edges.
    std::vector<uint8_t> toRgba8() const;

private:
    void blendPixel(int x, int y, Color straight, float coverage);

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace assetgen
