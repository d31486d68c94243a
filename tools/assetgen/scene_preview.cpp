#include "scene_preview.h"

#include <cmath>

#include "png_writer.h"

namespace assetgen {
namespace {

constexpr float kViewWidth = 18.0f;   // world units across the view
constexpr float kViewHeight = 32.0f;  // a 9:16 phone
constexpr float kScale = 50.0f;       // preview pixels per world unit

class World {
public:
    World(const std::vector<PaintedSprite>& painted)
        : painted_(painted), canvas_(static_cast<int>(kViewWidth * kScale), static_cast<int>(kViewHeight * kScale)) {}

    const Sprite& get(const std::string& path) const {
        for (const auto& p : painted_)
            if (p.path == path) return *p.sprite;
        static Sprite missing(1, 1);
        return missing;
    }

    // Draws a sprite with its pivot at world `pos`, at `size` world units (default: its own size),
    // turned by `degrees` counter-clockwise, mirrored by negative sizes.
    void draw(const std::string& path, Vec2 pos, Vec2 size = {0, 0}, float degrees = 0.0f, float opacity = 1.0f) {
        const Sprite& s = get(path);
        const Canvas& src = s.canvas;
        if (size.x == 0.0f) size = {src.width() / s.ppu, src.height() / s.ppu};
        const float ang = radians(degrees);
        const Vec2 centrePx = toPx(pos);
        // Corners in sprite-local units relative to the pivot.
        const float lx0 = -s.pivot.x * std::fabs(size.x), lx1 = (1.0f - s.pivot.x) * std::fabs(size.x);
        const float ly0 = -s.pivot.y * std::fabs(size.y), ly1 = (1.0f - s.pivot.y) * std::fabs(size.y);
        const float reach = (std::fabs(lx0) + std::fabs(lx1) + std::fabs(ly0) + std::fabs(ly1)) * kScale;
        const int x0 = std::max(0, static_cast<int>(centrePx.x - reach)), x1 = std::min(canvas_.width(), static_cast<int>(centrePx.x + reach));
        const int y0 = std::max(0, static_cast<int>(centrePx.y - reach)), y1 = std::min(canvas_.height(), static_cast<int>(centrePx.y + reach));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Pixel to world offset (y up), undo rotation, then to sprite uv.
                const Vec2 d{(x + 0.5f - centrePx.x) / kScale, -(y + 0.5f - centrePx.y) / kScale};
                const Vec2 l = rotate(d, -ang);
                float u = (l.x - lx0) / (lx1 - lx0), v = (l.y - ly0) / (ly1 - ly0);
                if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                if (size.x < 0) u = 1.0f - u;
                if (size.y < 0) v = 1.0f - v;
                const Color c = sample(src, u * src.width() - 0.5f, (1.0f - v) * src.height() - 0.5f);
                Color& dst = canvas_.at(x, y);
                const float a = c.a * opacity, k = 1.0f - a;
                dst = {c.r * opacity + dst.r * k, c.g * opacity + dst.g * k, c.b * opacity + dst.b * k, a + dst.a * k};
            }
        }
    }

    Canvas& canvas() { return canvas_; }

private:
    static Color sample(const Canvas& src, float fx, float fy) {
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const float tx = fx - ix, ty = fy - iy;
        auto px = [&](int x, int y) {
            x = std::clamp(x, 0, src.width() - 1);
            y = std::clamp(y, 0, src.height() - 1);
            return src.at(x, y);
        };
        const Color a = px(ix, iy), b = px(ix + 1, iy), c = px(ix, iy + 1), d = px(ix + 1, iy + 1);
        return mix(mix(a, b, tx), mix(c, d, tx), ty);
    }
    static Vec2 toPx(Vec2 w) { return {(w.x + kViewWidth * 0.5f) * kScale, (kViewHeight - w.y) * kScale}; }

    const std::vector<PaintedSprite>& painted_;
    Canvas canvas_;
};

void logRow(World& w, float y, std::initializer_list<std::pair<float, float>> logs) {
    for (const auto& [x, width] : logs) {
        const int n = static_cast<int>(width / 1.695f);
        auto spikes = [&](bool front) {
            for (int k = 0; k < n; ++k) {
                if ((k % 2 == 0) != front) continue;
                const float sx = x - n * 1.695f / 2 + 0.565f + k * 1.695f;
                const float f = k % 3 == 0 ? 0.41f : (k % 3 == 1 ? 0.44f : 0.52f);
                const float up = y + f * 2.2f;
                w.draw("Sprites/Obstacles/Spike", {sx, up});
                w.draw("Sprites/Obstacles/Spike", {sx, up - 0.3f * 2.2f - 1.84f}, {1.13f, -1.5f});
            }
        };
        spikes(false);
        w.draw("Sprites/Obstacles/Log", {x, y}, {width, 2.2f});
        spikes(true);
    }
}

}  // namespace

bool writeScenePreview(const std::vector<PaintedSprite>& painted, const std::string& file) {
    World w(painted);
    for (float y = 0; y < kViewHeight + 3; y += 2.56f)
        for (float x = -kViewWidth * 0.5f; x < kViewWidth * 0.5f + 3; x += 2.56f)
            w.draw("Sprites/Background/Wall", {x + 1.28f, y + 1.28f});
    const Vec2 bricks[] = {{-6, 4}, {-5.5f, 4.5f}, {-5, 4}, {3, 11}, {3.5f, 11.5f}, {-2, 20}, {6, 25}, {5.5f, 25.5f}, {-7, 29}};
    int v = 0;
    for (Vec2 b : bricks) w.draw("Sprites/Background/Brick_" + std::to_string(v++ % 4), b);
    for (float y = 1.0f; y < kViewHeight + 2; y += 2.0f) {
        w.draw("Sprites/Background/LavaColumn", {-kViewWidth * 0.5f + 0.6f, y});
        w.draw("Sprites/Background/LavaColumn", {kViewWidth * 0.5f - 0.6f, y}, {-1.2f, 2.0f});
    }
    w.draw("Sprites/Background/Bubble_1", {-8.2f, 7.0f});
    w.draw("Sprites/Background/Bubble_0", {8.1f, 12.0f});
    w.draw("Sprites/Background/Bubble_2", {-8.0f, 21.0f});
    // The creature: tail at 5, head at 8.5.
    const float tailY = 5.0f, headY = 8.5f, bodyLen = 1.0f;
    w.draw("Themes/1/Middle", {0, (tailY + headY) * 0.5f}, {headY - tailY + bodyLen + 0.1f, 0.5f}, 90.0f);
    w.draw("Themes/1/Back", {0, tailY - 0.505f});
    w.draw("Themes/1/Front", {0, headY + 0.645f});
    logRow(w, 13.0f, {{-7.0f, 7.0f}, {4.5f, 5.0f}});
    w.draw("Sprites/ScoreGate", {0, 17.0f}, {18.0f, 0.4f});
    w.draw("Sprites/Credit", {0, 17.0f - 0.2f + 0.4f});
    w.draw("Sprites/Obstacles/Saw_0", {-3.5f, 20.5f}, {0, 0}, 20.0f);
    w.draw("Sprites/Obstacles/SawExtra_0", {-3.5f, 20.5f});
    w.draw("Sprites/Obstacles/Saw_1", {5.0f, 23.0f}, {0, 0}, 50.0f);
    w.draw("Sprites/Obstacles/SawExtra_1", {5.0f, 23.0f});
    w.draw("Sprites/Obstacles/Slider_0", {-12.0f, 26.0f});
    w.draw("Sprites/Obstacles/Cannon", {7.9f, 28.5f});
    w.draw("Sprites/Obstacles/Arrow_0", {2.0f, 28.4f});
    w.draw("Sprites/Obstacles/Star_0", {-4.0f, 29.0f}, {0, 0}, 30.0f);
    // A pendulum hanging from the top edge, swung 30 degrees.
    const Vec2 pivot{-2.0f, 31.5f};
    const float ang = 30.0f;
    w.draw("Sprites/Obstacles/SwingHanger", pivot, {0, 0}, ang);
    for (int k = 0; k < 3; ++k) {
        const Vec2 local{0, -1.6f * (k + 1) - 0.3f};
        w.draw("Sprites/Obstacles/ChainLink", pivot + rotate(local, radians(ang)), {0, 0}, ang);
    }
    const float b = 2.9f;
    const Vec2 ballLocal{0, 0.8f + (-1.6f * 3 - 0.3f) - 0.8f - b * 0.5f};
    w.draw("Sprites/Obstacles/Ball_0", pivot + rotate(ballLocal, radians(ang)), {0, 0}, ang);
    w.draw("Sprites/Obstacles/SwingPivot", pivot);
    w.draw("Sprites/Lava/Hazard", {0, 2.0f});
    return writePng(w.canvas(), file);
}

}  // namespace assetgen
