#pragma once
// The base of everything the draw pass draws: a sorting order and a way to emit triangles.
#include <algorithm>

#include "platform/Math.h"
#include "platform/Affine.h"
#include "platform/core/Component.h"
#include "platform/render/Batcher.h"

namespace glint {

class Renderer : public Component {
 public:
  Renderer() : Component(ComponentFamily::Renderer) {}
  int sortingOrder = 0;  ///< higher draws later (on top)

  /// Emits this renderer's triangles in world units; `batch` maps them to the screen.
  virtual void Draw(Batcher& batch) = 0;
  /// The axis-aligned world box that holds everything Draw would emit, for skipping what lies
  /// outside the view. False when the renderer cannot tell; it is then always drawn.
  virtual bool WorldBounds(Rect& out) {
    (void)out;
    return false;
  }

  /// The axis-aligned box around `local` after `m`.
  static Rect TransformedBounds(const Affine& m, const Rect& local) {
    const Vec2 c[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                       m.Apply({local.x + local.width, local.y + local.height}),
                       m.Apply({local.x, local.y + local.height})};
    return BoundsOf(c);
  }

 protected:
  Renderer(const Renderer&) = default;
};

}  // namespace glint
