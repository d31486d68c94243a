// One frame of play with the full heads-up display and a pop-up animating over it, on the
// headless back end at 1080 x 1920: 300 moving world sprites, a HUD (score block, pause
// button), a continue pop-up sliding and scaling in and fading, its countdown ring sweeping,
// texts and buttons, a masked strip, and the pointer pressing and releasing. Reports the
// frame's CPU time, the UI's share of it (pointer dispatch plus the screen-space pass) and the
// heap allocations of a steady-state frame, which must be zero.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "AllocationCounter.h"
#include "PhoneBackend.h"
#include "WhiteSprite.h"
#include "platform/backend/Backend.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiSystem.h"

namespace glint {
namespace {

constexpr int kWorldSprites = 300;
constexpr float kPiF = 3.14159265f;
constexpr float kEntrance = 0.5f;  // seconds of one pop-up entrance
constexpr float kCountdown = 4;    // seconds of one sweep of the ring
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using Clock = std::chrono::steady_clock;

// A pass that runs another and adds up the time it took.
class TimedPass final : public ScenePass {
 public:
  explicit TimedPass(std::function<void()> run) : run_(std::move(run)) {}
  void Run() override {
    const auto start = Clock::now();
    run_();
    total += Clock::now() - start;
  }
  Clock::duration total{};

 private:
  std::function<void()> run_;
};

class Drift : public ComponentT<Drift> {
 public:
  Vec3 home;
  float phase = 0;
  void Update() override {
    const float t = static_cast<float>(scene().clock().Time());
    gameObject().SetLocalPosition({home.x + std::sin(t * 2 + phase), home.y + std::cos(t + phase), 0});
  }
};

// The pop-up's entrance played over and over: slide, scale and fade in; the ring sweeps.
class PopUpLoop : public ComponentT<PopUpLoop> {
 public:
  RectTransform* panel = nullptr;
  CanvasGroup* group = nullptr;
  UiMaterial* ring = nullptr;
  Text* countdown = nullptr;
  void Update() override {
    const float t = static_cast<float>(scene().clock().Time());
    // Periods that divide each other, so the warm-up meets every combination of the two.
    const float k = std::fmod(t, kEntrance) / kEntrance;
    panel->SetAnchoredX(-640 * (1 - k));
    panel->gameObject().SetLocalScale({0.8f + 0.2f * k, 0.8f + 0.2f * k, 1});
    group->alpha = k;
    ring->SetVector("_Angle", {-kPiF - 0.05f, -kPiF + std::fmod(t, kCountdown) * 2 * kPiF / kCountdown, 0, 0});
  }
};

RectTransform* Element(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Image* AddImage(RectTransform* rt, Sprite* sprite, Color c = {1, 1, 1, 1}) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(c);
  return image;
}

Text* AddText(RectTransform* rt, const char* s, float size) {
  auto* text = rt->gameObject().AddComponent<Text>();
  text->font = kFont;
  text->fontSize = size;
  text->SetText(s);
  text->raycastTarget = false;
  return text;
}

void BM_HudFrame(benchmark::State& state) {
  Backend backend = bench::PhoneBackend(state);
  if (!backend.render) return;
  Sprite sprite = bench::WhiteSprite(*backend.render);
  sprite.border[0] = sprite.border[1] = sprite.border[2] = sprite.border[3] = 16;

  Scene scene;
  RenderSystem renderer(scene, backend.render.get());
  scene.SetDrawPass(&renderer);
  UiSystem ui(scene, backend.render.get());
  TimedPass uiInput([&] { ui.ProcessInput(); });
  TimedPass uiDraw([&] { ui.Draw(); });
  scene.SetInputPass(&uiInput);
  renderer.SetScreenPass(&uiDraw);

  GameObject* world = scene.CreateObject("World");
  world->SetActive(false);
  GameObject* cam = scene.CreateObject("Camera", world);
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 16;
  for (int i = 0; i < kWorldSprites; ++i) {
    GameObject* o = scene.CreateObject("Sprite", world);
    const Vec3 home{static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) * 2 - 15, 0};
    o->AddComponent<SpriteRenderer>()->sprite = &sprite;
    o->AddComponent<Drift>()->home = home;
  }

  // The HUD: a score block top-left, a pause button top-right.
  GameObject* canvasObj = scene.CreateObject("Canvas", world);
  canvasObj->AddComponent<Canvas>();
  RectTransform* score = Element(scene, "Score", canvasObj, {0, 1}, {200, -110}, {340, 140});
  AddImage(score, &sprite, {0.3f, 0.5f, 0.9f, 1})->type = Image::Type::Sliced;
  AddText(Element(scene, "ScoreText", &score->gameObject(), {0.5f, 0.5f}, {0, 0}, {320, 120}), "128", 84);
  RectTransform* pause = Element(scene, "PauseButton", canvasObj, {1, 1}, {-110, -110}, {160, 160});
  pause->gameObject().AddComponent<Button>()->targetGraphic = AddImage(pause, &sprite);

  // The continue pop-up: backdrop, panel, title, ring, countdown, two buttons, a masked row.
  RectTransform* backdrop = Element(scene, "Backdrop", canvasObj, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  AddImage(backdrop, nullptr, {0, 0, 0, 0.6f});
  RectTransform* panel = Element(scene, "ContinuePanel", canvasObj, {0.5f, 0.5f}, {0, 0}, {900, 1100});
  AddImage(panel, &sprite, {0.95f, 0.93f, 1, 1})->type = Image::Type::Sliced;
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  AddText(Element(scene, "Title", &panel->gameObject(), {0.5f, 1}, {0, -100}, {800, 120}), "Continue?", 90);
  UiMaterial ring(UiShader::RingSector);
  ring.SetVector("_Ring", {0.82f, 1, 0, 0});
  RectTransform* arc = Element(scene, "TimerArc", &panel->gameObject(), {0.5f, 0.5f}, {0, 60}, {420, 420});
  AddImage(arc, nullptr, {1, 0.5f, 0.2f, 1})->material = &ring;
  RectTransform* cont = Element(scene, "ContinueButton", &arc->gameObject(), {0.5f, 0.5f}, {0, 0}, {260, 260});
  cont->gameObject().AddComponent<Button>()->targetGraphic = AddImage(cont, &sprite, {0.3f, 0.8f, 0.4f, 1});
  Text* countdown =
      AddText(Element(scene, "Hint", &panel->gameObject(), {0.5f, 0}, {0, 330}, {800, 160}),
              "Tap the button to keep going from the last gate you passed", 40);
  countdown->wrap = true;
  RectTransform* close = Element(scene, "CloseButton", &panel->gameObject(), {1, 1}, {-70, -70}, {100, 100});
  close->gameObject().AddComponent<Button>()->targetGraphic = AddImage(close, &sprite, {0.9f, 0.3f, 0.3f, 1});
  RectTransform* row = Element(scene, "Row", &panel->gameObject(), {0.5f, 0}, {0, 120}, {700, 120});
  row->gameObject().AddComponent<RectMask>();
  for (int i = 0; i < 12; ++i) {
    AddImage(Element(scene, "Cell", &row->gameObject(), {0, 0.5f}, {60.0f + 110.0f * static_cast<float>(i), 0}, {96, 96}),
             &sprite, {0.5f, 0.4f, 0.8f, 1});
  }
  auto* loop = canvasObj->AddComponent<PopUpLoop>();
  loop->panel = panel;
  loop->group = group;
  loop->ring = &ring;
  loop->countdown = countdown;
  world->SetActive(true);

  Input& input = scene.input();
  int frame = 0;
  const auto step = [&] {
    // The finger presses the pause button now and then and holds the play field otherwise.
    const bool held = frame % 50 < 25;
    const Vec2 at = frame % 100 < 50 ? Vec2{970, 110} : Vec2{540, 1500};
    input.BeginFrame(held, at, false, {1080, 1920});
    scene.RunFrame(GameClock::kFixedStep);
    ++frame;
  };
  for (int i = 0; i < 300; ++i) step();  // a whole countdown and many entrances: buffers warm

  uiInput.total = uiDraw.total = {};
  std::uint64_t allocations = 0;
  long long frames = 0;
  Clock::duration frameTime{};
  for (auto _ : state) {
    const std::uint64_t before = bench::HeapAllocations();
    const auto start = Clock::now();
    step();
    frameTime += Clock::now() - start;
    allocations += bench::HeapAllocations() - before;
    ++frames;
  }
  const double uiTime = std::chrono::duration<double>(uiInput.total + uiDraw.total).count();
  const double total = std::chrono::duration<double>(frameTime).count();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames)));
  state.counters["ui_share"] = total > 0 ? uiTime / total : 0;
  state.counters["ui_us_per_frame"] = uiTime * 1e6 / static_cast<double>(std::max(1LL, frames));
  state.counters["ui_draw_calls"] = ui.lastDrawCalls();
  state.counters["ui_quads"] = ui.lastQuads();
  if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
  scene.SetInputPass(nullptr);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glint
