#include "noise.h"

#include <cmath>

namespace assetgen {

float latticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

float tiledNoise(Vec2 p, int px, int py, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    auto wrap = [](int v, int period) { return ((v % period) + period) % period; };
    const int x0 = wrap(ix, px), x1 = wrap(ix + 1, px), y0 = wrap(iy, py), y1 = wrap(iy + 1, py);
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float a = lerp(latticeValue(x0, y0, seed), latticeValue(x1, y0, seed), sx);
    const float b = lerp(latticeValue(x0, y1, seed), latticeValue(x1, y1, seed), sx);
    return lerp(a, b, sy);
}

float tiledFbm(Vec2 p, int px, int py, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * tiledNoise(p, px, py, seed + static_cast<uint32_t>(o) * 101u);
        total += weight;
        p = p * 2.0f;
        px *= 2;
        py *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

}  // namespace assetgen
