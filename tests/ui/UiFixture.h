#pragma once
// A scene with one canvas fitted to a screen, and a short way to add laid-out elements.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace glint::test {

class UiScene {
 public:
  explicit UiScene(Vec2i screen) {
    Scene::SetCurrent(&scene);
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->Fit(screen);
  }
  ~UiScene() { Scene::SetCurrent(nullptr); }

  /// An element under `parent` (null: the canvas) with coinciding anchors.
  RectTransform* Element(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                         Vec2 pivot = {0.5f, 0.5f}) {
    return Stretched(name, parent, anchor, anchor, position, size, pivot);
  }
  RectTransform* Stretched(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 position, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  Scene scene;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace glint::test
