#include "paint.h"

namespace assetgen {

Color sampleStops(const Stops& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            const float k = span > 0.0f ? (t - stops[i - 1].first) / span : 1.0f;
            return mix(stops[i - 1].second, stops[i].second, k);
        }
    }
    return stops.back().second;
}

Paint solid(Color c) {
    return [c](Vec2) { return c; };
}

Paint linear(Vec2 p0, Vec2 p1, Stops stops) {
    const Vec2 d = p1 - p0;
    const float len2 = dot(d, d);
    return [=](Vec2 p) { return sampleStops(stops, dot(p - p0, d) / len2); };
}

Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1) { return linear(p0, p1, Stops{{0.0f, c0}, {1.0f, c1}}); }

Paint radial(Vec2 c, float r, Stops stops) {
    return [=](Vec2 p) { return sampleStops(stops, length(p - c) / r); };
}

Paint radial(Vec2 c, float r, Color inner, Color outer) { return radial(c, r, Stops{{0.0f, inner}, {1.0f, outer}}); }

}  // namespace assetgen
