// Laying a text out again after its string changed, with the real font on the headless back
// end, as the screens do when a count or a countdown moves on: a text that fits its box as it
// is, one drawn smaller on one line, and one wrapped and drawn smaller. The atlases are warm
// (every size already made), as they are after a screen's first frame. Reports the CPU time of
// one layout and its heap allocations, which must be none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AllocationCounter.h"
#include "PhoneBackend.h"
#include "platform/backend/Backend.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace glint {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontSize = 64;
constexpr float kSmallest = 32;

struct FitCase {
  const char* strings[2];  // alternated, the same length
  Vec2 box;                // canvas units
};
// 0: fits as it is; 1: a little too wide, smaller on one line; 2: far too wide, wrapped.
constexpr FitCase kCases[] = {
    {{"REWARD IN 4", "REWARD IN 3"}, {900, 130}},
    {{"10482", "10493"}, {184, 130}},
    {{"LOSLASSEN ZUM NACHZIEHEN 4", "LOSLASSEN ZUM NACHZIEHEN 3"}, {600, 200}},
};

void BM_TextFitLayout(benchmark::State& state) {
  const FitCase& c = kCases[state.range(0)];
  Backend backend = bench::PhoneBackend(state);
  if (!backend.render) return;
  Scene scene;
  Scene::SetCurrent(&scene);
  UiSystem ui(scene, backend.render.get());
  GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<Canvas>()->Fit(bench::kPhoneScreen);
  auto* rt = scene.CreateObject("Text", root)->AddComponent<RectTransform>();
  rt->SetSizeDelta(c.box);
  auto* text = rt->gameObject().AddComponent<Text>();
  text->font = kFont;
  text->fontSize = kFontSize;
  text->fitToRect = true;
  text->minFontSize = kSmallest;
  // Warm: both strings laid out once, every size they take made.
  for (const char* s : c.strings) {
    text->SetText(s);
    text->layout();
  }
  const int drawnAt = text->layout().pixelSize;
  std::uint64_t allocations = 0;
  int i = 0;
  for (auto _ : state) {
    text->SetText(c.strings[++i % 2]);
    alloc::Scope counter;
    benchmark::DoNotOptimize(text->layout().glyphBounds);
    allocations += counter.Count();
  }
  state.counters["pixel_size"] = drawnAt;
  state.counters["lines"] = static_cast<double>(text->layout().lines.size());
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations > 0) state.SkipWithError("a warm layout allocated");
  Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_TextFitLayout)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace glint
