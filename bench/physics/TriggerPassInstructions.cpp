// Instructions of one trigger pass, ours and Box2D's, at every scene size, counted by
// callgrind. Run it through trigger_instructions.sh, which starts callgrind and prints the
// table; run bare, it only times the same steps.
//
// The warm-up runs uninstrumented; then each measured step is collected on its own (the
// scene's motion between steps is not), and the totals of every size are dumped under a
// label naming the engine and the size.

#include <chrono>
#include <cstdio>
#include <string>

#include "Box2dScene.h"
#include "GlintTriggerPass.h"
#include "MovingScene.h"
#include "SceneSizes.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label) (void)(label)
#endif

namespace glint::physics::bench {
namespace {

constexpr int kMeasuredSteps = 50;

template <class Pass, class StepFn>
void Measure(const char* engine, int count, StepFn step) {
  MovingScene scene = MovingScene::Build(count, kSceneSeed);
  Pass pass(scene);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Advance();
    step(pass, scene);
  }
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  std::size_t began = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMeasuredSteps; ++i) {
    scene.Advance();
    CALLGRIND_TOGGLE_COLLECT;
    began += step(pass, scene);
    CALLGRIND_TOGGLE_COLLECT;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const std::string label = std::string(engine) + "/" + std::to_string(count) + "/" +
                            std::to_string(kMeasuredSteps);
  CALLGRIND_DUMP_STATS_AT(label.c_str());
  CALLGRIND_STOP_INSTRUMENTATION;
  const double micros = std::chrono::duration<double, std::micro>(elapsed).count();
  std::printf("%-6s %5d shapes: %9.1f us a step (with the scene's motion), %zu contacts began\n",
              engine, count, micros / kMeasuredSteps, began);
}

}  // namespace
}  // namespace glint::physics::bench

int main() {
  using namespace glint::physics::bench;
  for (const int count : kSceneSizes) {
    Measure<GlintTriggerPass>("glint", count,
                              [](GlintTriggerPass& p, const MovingScene& s) { return p.Step(s); });
    Measure<Box2dScene>("box2d", count, [](Box2dScene& p, const MovingScene& s) {
      return p.UpdateContacts(s);
    });
  }
  return 0;
}
