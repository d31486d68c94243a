// The cost of replaying one recorded run, pass after pass in the same process: each pass is a
// whole game (scene, pools, services, the replayed input) from start to quit. The counters give
// the CPU time of the first pass, of the last pass, and their ratio: a ratio above 1 means
// something outlives a game and makes the next one slower (pools that keep growing, caches,
// logs). The run is one played by the built-in player (GLINT_BENCH_SMOKE: a shorter one).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>

#include "app/App.h"

namespace glint {
namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Options Headless(const std::string& dir, const std::string& name) {
  Options o;
  o.headless = true;
  o.dataDir = dir + "/" + name + "-data";
  o.cacheDir = dir + "/" + name + "-cache";
  return o;
}

void BM_ReplayPasses(benchmark::State& state) {
  char pattern[] = "/tmp/glint-bench-replay-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = pattern;
  const bool smoke = std::getenv("GLINT_BENCH_SMOKE") != nullptr;
  Options played = Headless(dir, "played");
  played.seed = 3;
  played.autoplay = true;
  played.runs = smoke ? 1 : 3;
  played.autoplayGates = smoke ? 3 : 10;
  played.recordPath = dir + "/run.rec";
  if (RunApp(played) != kExitOk) {
    state.SkipWithError("the recorded run failed");
    return;
  }
  double first = 0, last = 0;
  int pass = 0;
  for (auto _ : state) {
    Options replay = Headless(dir, "pass" + std::to_string(pass));
    replay.replayPath = played.recordPath;
    const double start = CpuSeconds();
    if (RunApp(replay) != kExitOk) {
      state.SkipWithError("a replay failed");
      break;
    }
    last = CpuSeconds() - start;
    if (pass++ == 0) first = last;
    std::filesystem::remove_all(replay.dataDir);
    std::filesystem::remove_all(replay.cacheDir);
  }
  state.counters["first_pass_cpu_s"] = first;
  state.counters["last_pass_cpu_s"] = last;
  state.counters["last_over_first"] = first > 0 ? last / first : 0;
  state.counters["passes"] = pass;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplayPasses)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayPasses)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glint

BENCHMARK_MAIN();
