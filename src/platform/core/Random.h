#pragma once
// The game's one seedable random generator and the two draws every system uses:
//   integer draw in [a, b): uniform over a <= n < b (a draw in [a, a) gives a);
//   real draw in [a, b]:    uniform over the reals with both ends included.
#include <cstdint>

namespace glint {

class Random {
 public:
  /// Reseeds the shared generator: the same seed and input give the same run.
  static void Seed(std::uint64_t seed);
  static int Range(int a, int b);
  static float Range(float a, float b);
  /// A real draw in [0, 1].
  static float Value() { return Range(0.0f, 1.0f); }

  /// The underlying 32-bit draw (xoshiro128**).
  static std::uint32_t Next();

 private:
  static inline std::uint32_t state_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x5851F42Du};
};

}  // namespace glint
