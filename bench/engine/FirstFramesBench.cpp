// The start of the game and the first frames a player sees, drawn in software at a phone's
// full size (1080x1920) as a device without a GPU draws them: the main thread's CPU time from
// nothing to the first frame drawn (the pictures decode on other threads meanwhile), a menu
// frame against a climb frame, and the worst frame of the run's first second, when the
// heads-up display first shows. A warm menu or climb frame whose drawing allocates is an error
// (the game's update has allocation checks of its own in the game benchmarks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "../game/BenchDataFolder.h"
#include "platform/backend/Backend.h"
#include "platform/core/GameClock.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/ThreadClock.h"
#include "player/PlayerController2D.h"
#include "scene/GameHarness.h"
#include "scene/GameScene.h"
#include "session/GameController.h"

namespace glint {
namespace {

constexpr Vec2i kScreen{1080, 1920};
constexpr double kPeriod = 0.9, kHold = 0.5;  // seconds: hold, then let the tail catch up
constexpr int kMenuWarmFrames = 120;          // the menu's entrance is over
constexpr int kMenuFrames = 600, kSmokeMenuFrames = 60;
constexpr int kRunFirstFrames = 60;           // the run's first second
constexpr int kClimbFrames = 1200, kSmokeClimbFrames = 120;
constexpr double kMicrosPerMilli = 1000;
constexpr std::uint64_t kSeed = 5;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

/// The draw pass, counting the heap allocations made while it runs.
class CountingPass final : public ScenePass {
 public:
  ScenePass* inner = nullptr;
  std::uint64_t allocations = 0;
  void Run() override {
    const std::uint64_t before = bench::HeapAllocations();
    inner->Run();
    allocations += bench::HeapAllocations() - before;
  }
};

/// The game as the program starts it (through the game harness), headless and drawing every
/// frame through a pass that counts the drawing's allocations.
struct Game {
  CountingPass draw;
  Backend backend;
  std::optional<GameHarness> harness;
  std::string error;

  bool Start(const std::string& folder) {
    BackendOptions options;
    options.size = kScreen;
    options.offscreenDrawsEveryFrame = true;
    backend = CreateHeadlessBackend(options, error);
    if (!backend.render) return false;
    GameHarnessOptions game{GLINT_BENCH_ASSET_DIR, folder, kSeed, kScreen, backend.render.get(), nullptr};
    game.drawsInFrame = false;
    harness.emplace(game);
    harness->resources().DecodeAhead();
    SettingsStore::Instance().SetInt(GameController::kFirstRunTutorialKey, 1);
    // Obstacles cannot end the climb: every frame measured is one of play.
    harness->triggers().layers().SetCollides(PlayerController2D::LAYER_PLAYER, PlayerController2D::LAYER_OBSTACLE,
                                             false);
    draw.inner = harness->renderer();
    harness->scene().SetDrawPass(&draw);
    const bool built = BuildGameScene(harness->scene(), harness->resources(), error);
    harness->resources().FinishDecodingAhead();
    return built;
  }
  void Frame(bool held) { harness->Frame(GameClock::kFixedStep, held, {kScreen.x / 2.0f, kScreen.y * 0.9f}); }
};

void BM_StartToFirstFrame(benchmark::State& state) {
  const bench::BenchDataFolder data("start");
  if (!data.made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::vector<double> cpu;
  for (auto _ : state) {
    const std::int64_t start = ThreadCpuMicros();
    Game game;
    if (!game.Start(data.path())) {
      state.SkipWithError(game.error.c_str());
      return;
    }
    game.Frame(false);
    cpu.push_back(static_cast<double>(ThreadCpuMicros() - start) / kMicrosPerMilli);
  }
  state.counters["main_thread_cpu_ms"] = Percentile(cpu, 0.5);
  std::fprintf(stderr, "start to the first frame drawn: %.1f ms of the main thread's CPU (median of %zu)\n",
               Percentile(cpu, 0.5), cpu.size());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MenuAndRunStart(benchmark::State& state) {
  const bench::BenchDataFolder data("menu");
  if (!data.made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const bool smoke = std::getenv("GLINT_BENCH_SMOKE") != nullptr;
  const int menuFrames = smoke ? kSmokeMenuFrames : kMenuFrames;
  const int climbFrames = smoke ? kSmokeClimbFrames : kClimbFrames;
  for (auto _ : state) {
    Game game;
    if (!game.Start(data.path())) {
      state.SkipWithError(game.error.c_str());
      return;
    }
    const auto timed = [&](bool held, std::vector<double>& into, std::uint64_t& allocations) {
      const std::uint64_t before = game.draw.allocations;
      const std::int64_t start = ThreadCpuMicros();
      game.Frame(held);
      into.push_back(static_cast<double>(ThreadCpuMicros() - start) / kMicrosPerMilli);
      allocations += game.draw.allocations - before;
    };
    std::vector<double> warm, menu, runStart, climb;
    std::uint64_t warmAllocations = 0, menuAllocations = 0, runAllocations = 0, climbAllocations = 0;
    for (int i = 0; i < kMenuWarmFrames; ++i) timed(false, warm, warmAllocations);
    for (int i = 0; i < menuFrames; ++i) timed(false, menu, menuAllocations);
    game.harness->scene().Find("GameController")->GetComponent<GameController>()->RestartGame();
    double t = 0;
    for (int i = 0; i < kRunFirstFrames + climbFrames; ++i) {
      const bool held = std::fmod(t, kPeriod) < kHold;
      timed(held, i < kRunFirstFrames ? runStart : climb, i < kRunFirstFrames ? runAllocations : climbAllocations);
      t += GameClock::kFixedStep;
    }
    state.counters["first_menu_frame_ms"] = warm.front();
    state.counters["menu_p50_ms"] = Percentile(menu, 0.5);
    state.counters["menu_p99_ms"] = Percentile(menu, 0.99);
    state.counters["run_first_second_max_ms"] = *std::max_element(runStart.begin(), runStart.end());
    state.counters["climb_p50_ms"] = Percentile(climb, 0.5);
    state.counters["climb_p99_ms"] = Percentile(climb, 0.99);
    std::fprintf(stderr,
                 "menu p50 %.2f ms p99 %.2f ms (%llu allocations drawing); run's first second worst %.2f ms; climb "
                 "p50 %.2f ms p99 %.2f ms (%llu allocations drawing)\n",
                 Percentile(menu, 0.5), Percentile(menu, 0.99), static_cast<unsigned long long>(menuAllocations),
                 state.counters["run_first_second_max_ms"].value, Percentile(climb, 0.5), Percentile(climb, 0.99),
                 static_cast<unsigned long long>(climbAllocations));
    if (menuAllocations != 0) {
      state.SkipWithError("drawing a warm menu frame allocated");
    } else if (climbAllocations != 0) {
      state.SkipWithError("drawing a warm climb frame allocated");
    }
  }
}
BENCHMARK(BM_MenuAndRunStart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace glint
