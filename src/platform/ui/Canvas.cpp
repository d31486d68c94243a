#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace glint {

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::Fit(Vec2i size) {
  if (size == screen_ || size.x <= 0 || size.y <= 0) return;
  screen_ = size;
  // Blend the two ratios in log space, so that a screen twice as wide and half as tall as the
  // reference keeps scale 1 at an even match: neither axis wins.
  const float logW = std::log2(static_cast<float>(size.x) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(size.y) / referenceResolution.y);
  scaleFactor_ = screenMatchMode == ScreenMatchMode::Expand ? std::exp2(std::min(logW, logH))
                                                            : std::exp2(logW + (logH - logW) * matchWidthOrHeight);

  GameObject& root = gameObject();
  root.SetLocalScale({scaleFactor_, scaleFactor_, 1});
  root.SetLocalPosition({size.x * 0.5f, size.y * 0.5f, 0});
  auto* rt = root.GetComponent<RectTransform>();
  if (!rt) rt = root.AddComponent<RectTransform>();
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({size.x / scaleFactor_, size.y / scaleFactor_});
  rt->RefreshLayout();
  // The root's own place is the screen's centre, not a layout result.
  root.SetLocalPosition({size.x * 0.5f, size.y * 0.5f, 0});
}

Canvas* Canvas::Of(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace glint
