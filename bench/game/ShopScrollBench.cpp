// Scrolling the shop's grid of themes by dragging it up and down, gliding and pulling back at
// the ends, in the real game scene on a tablet-sized software surface (where the grid's rows
// come and go): the cost of a whole frame (update, UI, drawing), and heap allocations per
// frame once every cell has been made once. A steady frame whose update (input, the grid's
// scrolling, recycling and binding, animations) allocates is an error; allocations of the draw
// pass, inside SDL's software geometry path, are reported under the "[drawing]" cause.
#include <cstdlib>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "BenchDataFolder.h"
#include "platform/backend/Backend.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "scene/GameScene.h"
#include "session/GameController.h"
#include "themes/ThemesListAdapter.h"
#include "themes/ThemesMenuElements.h"
#include "ui/UIController.h"

namespace glint {
namespace {

constexpr double kFrame = 1.0 / 60;
// A tablet's shape (3:4): the grid's rows come and go as it scrolls (on a phone a page holds
// the whole catalogue). Half a 1536x2048 tablet's pixels: the same layout, a quicker raster.
constexpr Vec2i kScreen{768, 1024};
// One cycle: a drag up over 20 frames, 70 frames of glide and pull back, the same downward.
constexpr int kDragFrames = 20, kGlideFrames = 70, kCycle = 2 * (kDragFrames + kGlideFrames);
constexpr float kDragPixels = 450;
constexpr int kWarmCycles = 2;  // both ends reached twice: every cell made, every glyph drawn
constexpr int kBackgroundWarmFrames = 1800;

void BM_ShopGridScroll(benchmark::State& state) {
  const bench::BenchDataFolder data("shop");
  if (!data.made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Random::Seed(3);
  std::string error;
  BackendOptions options;
  options.size = kScreen;
  options.offscreenDrawsEveryFrame = true;
  Backend backend = CreateHeadlessBackend(options, error);
  if (!backend.render) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Resources resources(GLINT_BENCH_ASSET_DIR, backend.render.get(), nullptr);
    Resources::SetInstance(&resources);
    Scene scene;
    Scene::SetCurrent(&scene);
    TriggerSystem triggers(scene);
    RenderSystem renderer(scene, backend.render.get());
    scene.SetDrawPass(&renderer);
    UiSystem ui(scene, backend.render.get());
    renderer.SetScreenPass(&ui.screenPass());
    if (!BuildGameScene(scene, resources, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto* controller = scene.Find("UIController")->GetComponent<UIController>();
    const Vec2 centre{kScreen.x / 2.0f, kScreen.y / 2.0f};
    for (int i = 0; i < 10; ++i) {
      scene.input().BeginFrame(false, centre, false, kScreen);
      scene.RunFrame(kFrame);
    }
    controller->OpenShop();
    Vostra::ThemesListAdapter* grid = controller->shopMenuElements->themesListAdapter;
    // The shop's entry, while the cave behind it fills its pools of bubbles over its first half
    // minute (not drawn: only the pools matter here).
    scene.SetDrawPass(nullptr);
    for (int i = 0; i < kBackgroundWarmFrames; ++i) {
      scene.input().BeginFrame(false, centre, false, kScreen);
      scene.RunFrame(kFrame);
    }
    // From here the draw pass runs apart, so that the frame's own work and SDL's rasteriser
    // are counted separately.
    long long frame = 0;
    std::uint64_t allocations = 0, drawAllocations = 0, steadyFrames = 0;
    double busiest = 0;
    for (auto _ : state) {
      // Where the pointer is this frame of the cycle (top-left pixels, y down).
      const int f = static_cast<int>(frame % kCycle);
      const bool up = f < kDragFrames + kGlideFrames;
      const int into = up ? f : f - (kDragFrames + kGlideFrames);
      const bool held = into < kDragFrames;
      const float travel = kDragPixels * static_cast<float>(std::min(into, kDragFrames)) / kDragFrames;
      const Vec2 at{centre.x, up ? centre.y + kDragPixels / 2 - travel : centre.y - kDragPixels / 2 + travel};
      const bool steady = frame >= static_cast<long long>(kWarmCycles) * kCycle;
      const std::uint64_t before = bench::HeapAllocations();
      const auto start = std::chrono::steady_clock::now();
      scene.input().BeginFrame(held, at, false, kScreen);
      scene.RunFrame(kFrame);
      const std::uint64_t updated = bench::HeapAllocations();
      renderer.Run();
      backend.render->Present();
      const auto end = std::chrono::steady_clock::now();
      if (steady) {
        allocations += updated - before;
        drawAllocations += bench::HeapAllocations() - updated;
        ++steadyFrames;
        busiest = std::max(busiest, std::chrono::duration<double, std::milli>(end - start).count());
      }
      ++frame;
    }
    // The smoke run may stop before the warm-up ends: then it has nothing steady to check.
    const double frames = steadyFrames ? static_cast<double>(steadyFrames) : 1;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["draw_allocs_per_frame"] = static_cast<double>(drawAllocations) / frames;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["cells_made"] = grid->CreatedCellsCount();
    state.counters["max_ms"] = busiest;
    // An error hides the counters, so it carries the figures.
    char message[160];
    if (allocations > 0) {
      std::snprintf(message, sizeof message, "a steady frame of scrolling the shop allocated (%.2f per frame)",
                    state.counters["allocs_per_frame"].value);
      state.SkipWithError(message);
    } else if (drawAllocations > 0) {
      std::snprintf(message, sizeof message,
                    "[drawing] 0 allocations in the frames' update; drawing them allocated %.1f per frame inside "
                    "the software renderer; slowest frame %.2f ms",
                    state.counters["draw_allocs_per_frame"].value, busiest);
      state.SkipWithError(message);
    }
    Resources::SetInstance(nullptr);
    Scene::SetCurrent(nullptr);
  }
}
// Enough frames for several cycles after the warm-up, also in the suite's short run.
// The test suite's short run (GLINT_BENCH_SMOKE) measures one steady cycle instead of four.
int MeasuredFrames() { return kCycle * (kWarmCycles + (std::getenv("GLINT_BENCH_SMOKE") ? 1 : 4)); }
BENCHMARK(BM_ShopGridScroll)->Unit(benchmark::kMillisecond)->Iterations(MeasuredFrames());

}  // namespace
}  // namespace glint
