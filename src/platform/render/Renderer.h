#pragma once
// The base of everything the draw pass draws: a sorting order and a way to emit triangles.
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/render/Batcher.h"

namespace glint {

class Renderer : public Component {
 public:
  Renderer() : Component(ComponentFamily::Renderer) {}
  int sortingOrder = 0;  ///< higher draws later (on top)

  /// Emits this renderer's triangles in world units; `batch` maps them to the screen.
  virtual void Draw(Batcher& batch) = 0;

 protected:
  Renderer(const Renderer&) = default;
};

}  // namespace glint
