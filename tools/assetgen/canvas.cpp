#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

struct PixelRange {
    int x0, y0, x1, y1;  // half-open
};

PixelRange rangeOf(const Box& b, int w, int h) {
    return {std::max(0, static_cast<int>(std::floor(b.x0))), std::max(0, static_cast<int>(std::floor(b.y0))),
            std::min(w, static_cast<int>(std::ceil(b.x1)) + 1), std::min(h, static_cast<int>(std::ceil(b.y1)) + 1)};
}

float coverageOf(float d, float feather) {
    if (feather <= 1.0f) return clamp01(0.5f - d);
    return 1.0f - smoothstep(-0.5f * feather, 0.5f * feather, d);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Canvas::blendPixel(int x, int y, Color s, float cov) {
    const float a = s.a * cov;
    if (a <= 0.0f) return;
    Color& d = at(x, y);
    const float k = 1.0f - a;
    d.r = s.r * a + d.r * k;
    d.g = s.g * a + d.g * k;
    d.b = s.b * a + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity, float feather) {
    const PixelRange r = rangeOf(shape.bounds.grown(feather + 1.0f), width_, height_);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cov = coverageOf(shape.sdf(p), feather) * opacity;
            if (cov <= 0.0f) continue;
            blendPixel(x, y, paint(p), cov);
        }
    }
}

void Canvas::fill(const Shape& shape, Color color, float opacity, float feather) {
    fill(shape, solid(color), opacity, feather);
}

void Canvas::glow(const Shape& shape, float radius, Color color, float strength) {
    const PixelRange r = rangeOf(shape.bounds.grown(radius + 1.0f), width_, height_);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const float d = shape.sdf(Vec2{x + 0.5f, y + 0.5f});
            if (d >= radius) continue;
            const float t = d <= 0.0f ? 1.0f : 1.0f - d / radius;
            blendPixel(x, y, color, strength * t * t);
        }
    }
}

void Canvas::fillField(const Shape& clip, const std::function<Color(Vec2)>& colorAt) {
    const PixelRange r = rangeOf(clip.bounds.grown(2.0f), width_, height_);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cov = clamp01(0.5f - clip.sdf(p));
            if (cov <= 0.0f) continue;
            blendPixel(x, y, colorAt(p), cov);
        }
    }
}

void Canvas::draw(const Canvas& src, float ox, float oy, float scale, float opacity) {
    // Each destination pixel averages the source pixels it covers (premultiplied, so edges stay clean).
    const int dw = static_cast<int>(std::ceil(src.width_ * scale));
    const int dh = static_cast<int>(std::ceil(src.height_ * scale));
    const int bx = static_cast<int>(std::floor(ox)), by = static_cast<int>(std::floor(oy));
    const float inv = 1.0f / scale;
    for (int j = 0; j < dh; ++j) {
        const int y = by + j;
        if (y < 0 || y >= height_) continue;
        const int sy0 = static_cast<int>(j * inv), sy1 = std::min(src.height_, std::max(sy0 + 1, static_cast<int>((j + 1) * inv)));
        for (int i = 0; i < dw; ++i) {
            const int x = bx + i;
            if (x < 0 || x >= width_) continue;
            const int sx0 = static_cast<int>(i * inv), sx1 = std::min(src.width_, std::max(sx0 + 1, static_cast<int>((i + 1) * inv)));
            if (sx0 >= src.width_ || sy0 >= src.height_) continue;
            Color acc{0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const Color& c = src.at(sx, sy);
                    acc.r += c.r, acc.g += c.g, acc.b += c.b, acc.a += c.a;
                }
            const float a = acc.a / n * opacity;
            if (a <= 0.0f) continue;
            Color& d = at(x, y);
            const float k = 1.0f - a;
            d.r = acc.r / n * opacity + d.r * k;
            d.g = acc.g / n * opacity + d.g * k;
            d.b = acc.b / n * opacity + d.b * k;
            d.a = a + d.a * k;
        }
    }
}

void Canvas::clear(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a});
}

Color Canvas::straightAt(int x, int y) const {
    const Color& c = at(x, y);
    if (c.a <= 0.0f) return {0, 0, 0, 0};
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<Color> straight(pixels_.size());
    std::vector<uint8_t> known(pixels_.size(), 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            straight[i] = straightAt(x, y);
            known[i] = pixels_[i].a > 0.002f ? 1 : 0;
        }
    // Bleed colours a few pixels into the transparent area.
    constexpr int kBleedSteps = 3;
    for (int step = 0; step < kBleedSteps; ++step) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y) * width_ + x;
                if (known[i]) continue;
                Color acc{0, 0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        acc.r += straight[j].r, acc.g += straight[j].g, acc.b += straight[j].b;
                        ++n;
                    }
                if (n == 0) continue;
                straight[i] = {acc.r / n, acc.g / n, acc.b / n, straight[i].a};
                next[i] = 1;
            }
        known.swap(next);
    }
    std::vector<uint8_t> out(pixels_.size() * 4);
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        out[i * 4 + 0] = to8(straight[i].r);
        out[i * 4 + 1] = to8(straight[i].g);
        out[i * 4 + 2] = to8(straight[i].b);
        out[i * 4 + 3] = to8(pixels_[i].a);
    }
    return out;
}

}  // namespace assetgen
