#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "MovingScene.h"

namespace glint::physics::bench {

inline constexpr std::uint32_t kSceneSeed = 1234;
// One whole period of the scene before measuring, so every kept buffer has reached its peak.
inline constexpr int kWarmUpSteps = MovingScene::kPeriodSteps;
// Shape counts the trigger passes are compared at: a third of a view up to ten views' climb.
inline constexpr int kSceneSizes[] = {100, 300, 1000, 3000};

inline void SceneSizes(benchmark::internal::Benchmark* b) {
  for (const int count : kSceneSizes) b->Arg(count);
}

}  // namespace glint::physics::bench
