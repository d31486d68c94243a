#pragma once
// A small UI for animation and screen tests: a canvas fitted to the 1080 x 1920 reference, the
// shared animation runner on an object of its own, and a 200 x 100 panel centred in the canvas
// with a canvas group. Frames are run on the real scene clock.
#include <gtest/gtest.h>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/GUIAnimUtils.h"

namespace glint {

class UiAnimRig : public ::testing::Test {
 protected:
  static constexpr Vec2i kScreen{1080, 1920};
  // A frame length that sums exactly in binary, so the clock reaches whole times exactly.
  static constexpr double kExactFrame = 0.0625;

  Scene scene;
  GameObject* runnerObject = nullptr;
  GUIAnimUtils* runner = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GameObject* panel = nullptr;
  RectTransform* panelRect = nullptr;
  CanvasGroup* panelGroup = nullptr;

  void SetUp() override {
    runnerObject = scene.CreateObject("UIAnimUtils");
    runner = runnerObject->AddComponent<GUIAnimUtils>();
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->Fit(kScreen);
    panel = MakeElement("Panel", canvasObject, {200, 100});
    panelRect = panel->GetComponent<RectTransform>();
    panelGroup = panel->AddComponent<CanvasGroup>();
  }

  GameObject* MakeElement(const char* name, GameObject* parent, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return o;
  }

  double Now() const { return scene.clock().Time(); }
  void Frame(double dt) { scene.RunFrame(dt); }
  /// Runs exact frames until the clock reads `t` (a multiple of kExactFrame).
  void RunTo(double t) {
    while (Now() < t) Frame(kExactFrame);
  }
};

}  // namespace glint
