#pragma once
// The draw pass: clears with the main camera's background, sorts every active renderer by
// sorting order (then depth, far first, then creation order) and draws them through the
// camera. The screen-space pass (the UI canvas) draws after the world, in output pixels.
#include <vector>

#include "platform/backend/RenderDevice.h"
#include "platform/core/Scene.h"
#include "platform/render/Batcher.h"

namespace glint {

class Renderer;
class Camera;

class RenderSystem : public ScenePass {
 public:
  RenderSystem(Scene& scene, RenderDevice* device);
  void Run() override;

  /// Runs after the world is drawn each frame: the screen-space pass (the UI). Null: none.
  void SetScreenPass(ScenePass* pass) { screenPass_ = pass; }
  /// Maps world units to output pixels for `camera` on a surface of `size` pixels.
  static Affine WorldToScreen(const Camera& camera, Vec2i size);

  int lastDrawCalls() const { return batch_.drawCalls(); }
  int lastQuads() const { return batch_.quads(); }

 private:
  Scene& scene_;
  RenderDevice* device_;
  Batcher batch_;
  struct DrawKey {
    int sortingOrder;
    float z;
    unsigned creation;
    Renderer* renderer;
  };
  std::vector<DrawKey> order_;
  ScenePass* screenPass_ = nullptr;
};

}  // namespace glint
