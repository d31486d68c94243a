#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <stb/stb_easy_font.h>

#include "png_writer.h"

namespace assetgen {
namespace {

constexpr int kCell = 170;
constexpr int kColumns = 12;
constexpr int kLabel = 14;

void label(Canvas& c, float x, float y, const std::string& text) {
    static char buffer[64000];
    const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q) {
        const float* p = v + q * 16;  // 4 vertices of x, y, z, colour
        c.fill(roundRect(Vec2{x + p[0], y + p[1]}, Vec2{x + p[8], y + p[9]}, 0.0f), rgb(200, 205, 220));
    }
}

const Sprite* find(const std::vector<PaintedSprite>& painted, const std::string& path) {
    for (const auto& p : painted)
        if (p.path == path) return p.sprite.get();
    return nullptr;
}

// Head, stretched band and tail as the game lays them out: the band runs from half the body
// texture's length below the tail point to as far above the head point.
void creature(Canvas& c, const Sprite& head, const Sprite& middle, const Sprite& tail, Vec2 tailPoint,
              float stretch, float bandWidth) {
    const float bodyLen = static_cast<float>(middle.canvas.width());
    const float headY = tailPoint.y - stretch;
    const float top = headY - bodyLen * 0.5f - 5.0f, bottom = tailPoint.y + bodyLen * 0.5f + 5.0f;
    const Canvas& tex = middle.canvas;
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y) {
        const float u = (bottom - (y + 0.5f)) / (bottom - top);
        for (int x = static_cast<int>(tailPoint.x - bandWidth * 0.5f); x < static_cast<int>(tailPoint.x + bandWidth * 0.5f); ++x) {
            if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) continue;
            const float v = (x + 0.5f - (tailPoint.x - bandWidth * 0.5f)) / bandWidth;
            const int tx = std::clamp(static_cast<int>(u * tex.width()), 0, tex.width() - 1);
            const int ty = std::clamp(static_cast<int>(v * tex.height()), 0, tex.height() - 1);
            const Color s = tex.at(tx, ty);
            Color& d = c.at(x, y);
            const float k = 1.0f - s.a;
            d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
        }
    }
    c.draw(tail.canvas, tailPoint.x - tail.canvas.width() * 0.5f, tailPoint.y);
    c.draw(head.canvas, tailPoint.x - head.canvas.width() * 0.5f, headY - head.canvas.height());
}

}  // namespace

bool writeContactSheet(const std::vector<PaintedSprite>& painted, const std::string& file) {
    std::vector<const PaintedSprite*> items;
    for (const auto& p : painted) items.push_back(&p);
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    constexpr int kCreatureRow = 520;
    Canvas sheet(kColumns * kCell, rows * kCell + kCreatureRow);
    sheet.clear(rgb(34, 30, 44));
    for (size_t i = 0; i < items.size(); ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell, cy = static_cast<int>(i / kColumns) * kCell;
        sheet.fill(roundRect(Vec2{cx + 3.0f, cy + 3.0f}, Vec2{cx + kCell - 3.0f, cy + kCell - 3.0f}, 6.0f),
                   rgb(46, 42, 58));
        const Canvas& src = items[i]->sprite->canvas;
        const float room = kCell - 12.0f, roomH = kCell - 12.0f - kLabel;
        const float scale = std::min({2.0f, room / src.width(), roomH / src.height()});
        const float w = src.width() * scale, h = src.height() * scale;
        sheet.draw(src, cx + (kCell - w) * 0.5f, cy + 6.0f + (roomH - h) * 0.5f, scale);
        std::string name = items[i]->path;
        if (name.rfind("Sprites/", 0) == 0) name = name.substr(8);
        label(sheet, cx + 6.0f, cy + kCell - kLabel - 2.0f, name);
    }
    // Each theme assembled: at rest and stretched.
    const float base = rows * kCell + kCreatureRow - 130.0f;
    for (int t = 1; t <= 12; ++t) {
        const std::string dir = "Themes/" + std::to_string(t) + "/";
        const Sprite* head = find(painted, dir + "Front");
        const Sprite* mid = find(painted, dir + "Middle");
        const Sprite* tail = find(painted, dir + "Back");
        if (!head || !mid || !tail) continue;
        const float x = (t - 1) * kCell + kCell * 0.5f;
        creature(sheet, *head, *mid, *tail, Vec2{x - 40.0f, base}, 0.0f, 48.0f);
        creature(sheet, *head, *mid, *tail, Vec2{x + 40.0f, base}, 230.0f, 48.0f);
        if (const Sprite* extra = find(painted, dir + "Extra_0")) {
            const float headTop = base - 230.0f - head->canvas.height();
            sheet.draw(extra->canvas, x + 40.0f - extra->canvas.width() * 0.5f, headTop - extra->canvas.height() * 0.45f);
        }
    }
    return writePng(sheet, file);
}

}  // namespace assetgen
