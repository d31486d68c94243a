// One frame of a busy scene on the headless back end: 1,000 active sprites (moving, so the
// draw order and transforms are live), 300 triggers of the three shapes moving through each
// other, a physics step every frame. Reports the frame's CPU time and the heap allocations of
// a steady-state frame, which must be zero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "PhoneBackend.h"
#include "WhiteSprite.h"
#include "platform/backend/Backend.h"
#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace glint {
namespace {

constexpr int kSprites = 1000;
constexpr int kTriggers = 300;
constexpr float kAreaWidth = 18, kAreaHeight = 32;

// Sways its object around a home point, so that every frame changes transforms and contacts.
class Sway : public ComponentT<Sway> {
 public:
  Vec3 home;
  float phase = 0;
  void FixedUpdate() override {
    const float t = static_cast<float>(scene().clock().Time());
    gameObject().SetLocalPosition({home.x + 2 * std::sin(t * 3 + phase), home.y + std::cos(t * 2 + phase), 0});
    gameObject().SetLocalRotation(t * 90 + phase * 10);
  }
};

class Hits : public ComponentT<Hits> {
 public:
  long long count = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++count; }
};

void BM_EngineFrame(benchmark::State& state) {
  Backend backend = bench::PhoneBackend(state);
  if (!backend.render) return;
  Sprite sprite = bench::WhiteSprite(*backend.render);

  Scene scene;
  TriggerSystem triggers(scene);
  RenderSystem renderer(scene, backend.render.get());
  scene.SetDrawPass(&renderer);
  GameObject* root = scene.CreateObject("root");
  root->SetActive(false);
  GameObject* cam = scene.CreateObject("camera", root);
  cam->SetLocalPosition({0, kAreaHeight / 2, -10});
  cam->AddComponent<Camera>()->orthographicSize = kAreaHeight / 2;

  for (int i = 0; i < kSprites; ++i) {
    GameObject* o = scene.CreateObject("sprite", root);
    const Vec3 home{(i % 40) * kAreaWidth / 40 - kAreaWidth / 2, (i / 40) * kAreaHeight / 25, 0};
    o->SetLocalPosition(home);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->sortingOrder = i % 7;
    r->color = {0.3f + (i % 5) * 0.1f, 0.5f, 0.8f, 0.9f};
    auto* s = o->AddComponent<Sway>();
    s->home = home;
    s->phase = static_cast<float>(i);
    if (i < kTriggers) {
      o->SetLayer(i % 4 + 9);
      switch (i % 3) {
        case 0: o->AddComponent<BoxCollider2D>()->size = {0.8f, 0.4f}; break;
        case 1: o->AddComponent<CircleCollider2D>()->radius = 0.35f; break;
        default: o->AddComponent<CapsuleCollider2D>()->size = {0.4f, 1.2f}; break;
      }
      o->AddComponent<Hits>();
    }
  }
  root->SetActive(true);

  // Warm up: Start calls, buffers at their largest.
  for (int i = 0; i < 300; ++i) scene.RunFrame(GameClock::kFixedStep);

  std::uint64_t allocations = 0;
  long long frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::HeapAllocations();
    scene.RunFrame(GameClock::kFixedStep);  // exactly one physics step per frame
    allocations += bench::HeapAllocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames)));
  state.counters["draw_calls"] = renderer.lastDrawCalls();
  if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glint

BENCHMARK_MAIN();
