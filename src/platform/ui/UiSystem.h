#pragma once
// The UI's part of the frame: fits every canvas to the screen, delivers pointer events to the
// element under the pointer (first thing in the frame's update, so the game sees a consumed
// press as already taken), and draws the canvases in screen space after the world: in
// hierarchy order, alpha inherited through canvas groups, clipped by rect masks, batched by
// texture. A frame whose UI did not change allocates nothing.
//
// It installs itself in the scene's input: whether the pointer is over a UI element, and where
// a named element is (for scripted `click NAME` lines and window tests).
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/backend/RenderDevice.h"

namespace glint {

class Canvas;
class GameObject;
class Scene;
class PointerHandler;

class UiSystem {
 public:
  UiSystem(Scene& scene, RenderDevice* device);
  ~UiSystem();

  /// Per frame, before Update: fits canvases to the input's screen size and dispatches the
  /// pointer's down / up / click / scroll.
  void ProcessInput();
  /// Per frame, after the world's draw: draws every active canvas.
  void Draw();

  /// Topmost element that takes the pointer at a screen point (pixels, bottom-left), or null.
  GameObject* HitTest(Vec2 screen) const;
  /// Centre of the active, interactable element of that name, in output pixels from the
  /// top-left, or nothing.
  std::optional<Vec2> Locate(const std::string& name) const;
  /// Screen rectangle (pixels, top-left origin) of that element, for window tests.
  std::optional<Rect> ScreenRect(const std::string& name) const;

  int lastDrawCalls() const { return drawCalls_; }

 private:
  Scene& scene_;
  RenderDevice* device_;
  PointerHandler* pressed_ = nullptr;
  int drawCalls_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace glint
