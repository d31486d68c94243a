// glint_soak [RUNS] [--gates N] [--seed S]: the built-in player plays RUNS runs (1,000 by
// default) in this one process, headless and at full speed, each run giving up after N gates
// (10 by default) so that the runs stay short. Then it checks what a long session must not
// do: resident memory keeps flat after warm-up, the scene's objects and the pools' clones stop
// growing, and the save file agrees with the trace on the credits collected and the best score.
// Prints a report; exits 1 when a check fails (a crash or a sanitizer report fails it too).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "persistence/DataManager.h"
#include "platform/core/Scene.h"
#include "session/GameController.h"
#include "session/ObjectPooler.h"

namespace {

using glint::GameController;
using glint::Scene;

constexpr int kDefaultRuns = 1000;
constexpr int kDefaultGates = 10;
// Memory may wander a little (allocator caches, the trace's buffers): the last tenth of the
// runs may sit this much above the first tenth.
constexpr double kMemoryShare = 0.10;
constexpr double kMemorySlackMb = 8;
constexpr std::size_t kRunsForGrowthChecks = 20;
// Pools grow until the largest groups a run of this length meets have all been seen; the last
// tenth may hold this many times the clones of the first.
constexpr double kCloneGrowth = 2.0;

struct Sample {
  double rssMb = 0;
  std::size_t objects = 0;
  std::size_t clones = 0;
};

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::size_t ClonesOf(const glint::ObjectPooler* pool) {
  return pool ? pool->SpawnedClones().size() + pool->DespawnedClones().size() : 0;
}

std::size_t PooledClones(Scene& scene) {
  glint::GameObject* o = scene.Find("GameController");
  auto* gc = o ? o->GetComponent<GameController>() : nullptr;
  if (!gc) return 0;
  std::size_t n = ClonesOf(gc->creditPooler.get());
  for (const auto* pools : {&gc->obstaclesPooler, &gc->multipleHeightObjPooler, &gc->tutorialObjectsPooler}) {
    for (const auto& pool : *pools) n += ClonesOf(pool.get());
  }
  return n;
}

Sample Mean(const std::vector<Sample>& s, std::size_t from, std::size_t to) {
  Sample m;
  for (std::size_t i = from; i < to; ++i) {
    m.rssMb += s[i].rssMb;
    m.objects = std::max(m.objects, s[i].objects);
    m.clones = std::max(m.clones, s[i].clones);
  }
  m.rssMb /= static_cast<double>(to - from);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = kDefaultRuns, gates = kDefaultGates;
  std::uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--gates" && i + 1 < argc) {
      gates = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      runs = std::atoi(a.c_str());
    }
  }
  if (runs < 1 || gates < 1) {
    std::fprintf(stderr, "usage: glint_soak [RUNS] [--gates N] [--seed S]\n");
    return 2;
  }
  char pattern[] = "/tmp/glint-soak-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  const std::string folder = pattern;

  glint::Options options;
  options.headless = true;
  options.dataDir = folder + "/data";
  options.cacheDir = folder + "/cache";
  options.tracePath = folder + "/trace.jsonl";
  options.seed = seed;
  options.autoplay = true;
  options.runs = runs;
  options.autoplayGates = gates;

  std::vector<Sample> samples;
  int seen = 0;
  glint::AppHooks hooks;
  hooks.afterFrame = [&](Scene& scene, int finished) {
    if (finished == seen) return;
    seen = finished;
    samples.push_back({ResidentMb(), scene.ObjectCount(), PooledClones(scene)});
  };
  const int code = glint::RunApp(options, hooks);
  bool ok = code == glint::kExitOk;
  if (!ok) std::printf("FAIL the game ended with code %d\n", code);

  // What the trace says happened.
  long long credits = 0, lastBalance = 0, best = 0, gameOvers = 0;
  {
    std::ifstream trace(options.tracePath);
    std::string line;
    while (std::getline(trace, line)) {
      const auto e = nlohmann::json::parse(line, nullptr, false);
      if (e.is_discarded()) continue;
      const std::string name = e.value("event", "");
      if (name == "credit") {
        ++credits;
        lastBalance = e.value("credits", 0LL);
      } else if (name == "game_over") {
        ++gameOvers;
        best = std::max(best, e.value("score", 0LL));
      }
    }
  }
  // What the save file says, read afresh from the disk.
  glint::DataManager::ResetInstance();
  glint::DataManager::SetDataFolder(options.dataDir);
  const long long savedCredits = glint::DataManager::Instance().CreditScore();
  const long long savedBest = glint::DataManager::Instance().BestScore();
  glint::DataManager::ResetInstance();

  std::printf("soak: %d runs (each giving up after %d gates), seed %llu\n", runs, gates,
              static_cast<unsigned long long>(seed));
  std::printf("runs over: %lld game-over screens, %zu samples\n", gameOvers, samples.size());
  if (gameOvers != runs) {
    std::printf("FAIL expected %d game-over screens\n", runs);
    ok = false;
  }
  if (!samples.empty()) {
    const std::size_t tenth = std::max<std::size_t>(1, samples.size() / 10);
    const Sample first = Mean(samples, 0, tenth), last = Mean(samples, samples.size() - tenth, samples.size());
    std::printf("resident memory: first tenth %.1f MB, last tenth %.1f MB\n", first.rssMb, last.rssMb);
    std::printf("scene objects (most): first tenth %zu, last tenth %zu\n", first.objects, last.objects);
    std::printf("pooled clones (most): first tenth %zu, last tenth %zu\n", first.clones, last.clones);
    // The first tenth is the warm-up (pools filling, caches, the allocator's own growth); the
    // memory must hold flat from the second tenth on. Too few runs have no warm-up to leave out.
    if (samples.size() >= kRunsForGrowthChecks) {
      const Sample second = Mean(samples, tenth, 2 * tenth);
      std::printf("resident memory after warm-up: second tenth %.1f MB\n", second.rssMb);
      if (last.rssMb > second.rssMb * (1 + kMemoryShare) + kMemorySlackMb) {
        std::printf("FAIL resident memory grew after warm-up\n");
        ok = false;
      }
    } else {
      std::printf("(fewer than %zu runs: memory and counts reported, not checked)\n", kRunsForGrowthChecks);
    }
    if (samples.size() >= kRunsForGrowthChecks &&
        (static_cast<double>(last.clones) > kCloneGrowth * static_cast<double>(first.clones) ||
         static_cast<double>(last.objects) > kCloneGrowth * static_cast<double>(first.objects))) {
      std::printf("FAIL scene objects or pooled clones kept growing\n");
      ok = false;
    }
  }
  std::printf("credits: %lld collected in the trace (balance %lld), %lld in the save file\n", credits, lastBalance,
              savedCredits);
  std::printf("best score: %lld in the trace, %lld in the save file\n", best, savedBest);
  if (credits != savedCredits || lastBalance != savedCredits) {
    std::printf("FAIL the save file's credits differ from the trace's\n");
    ok = false;
  }
  if (best != savedBest) {
    std::printf("FAIL the save file's best score differs from the trace's\n");
    ok = false;
  }
  std::filesystem::remove_all(folder);
  std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
  return ok ? 0 : 1;
}
