// Deterministic randomness for the generator: a seeded generator and tileable value noise.
// Everything is fixed by seeds so that every build writes the same bytes.
#pragma once

#include <cstdint>

#include "math2d.h"

namespace assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float range(float a, float b) { return a + (b - a) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// Hash of a lattice point to [0, 1).
float latticeValue(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1) that repeats every `periodX` by `periodY` lattice cells.
float tiledNoise(Vec2 p, int periodX, int periodY, uint32_t seed);

// Sum of `octaves` tiled noises, each twice the frequency and half the weight of the last; in [0, 1).
float tiledFbm(Vec2 p, int periodX, int periodY, int octaves, uint32_t seed);

}  // namespace assetgen
