/*
 * Produces repeatable pseudo-random numbers with a xoshiro128** generator whose 128-bit state is
 * filled by SplitMix64. Both Range overloads draw from Next, so each call advances the shared
 * sequence.
 */
#include "platform/core/Random.h"

namespace glint {

namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint64_t SplitMix(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t s = seed;
  const std::uint64_t a = SplitMix(s), b = SplitMix(s);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would never change, and Next would return 0 forever.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t Random::Next() {
  const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

// The result lies in [a, b), so b itself is not returned; an empty or reversed range gives a
// without using a draw.
int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, because b - a can exceed the range of int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps every value equally likely for spans that do not divide 2^32.
  const std::uint64_t limit = (0x100000000ull / span) * span;
  std::uint64_t r;
  // For span 10 the limit is 4294967290, so the six highest draws are repeated.
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
  // 24 bits give every float step in [0, 1]; dividing by 2^24 - 1 reaches both ends.
  constexpr std::uint32_t kMax = (1u << 24) - 1;
  const float u = static_cast<float>(Next() >> 8) / static_cast<float>(kMax);
  return a + (b - a) * u;
}

}  // namespace glint
