#pragma once
// The draw pass: clears with the main camera's background, sorts every active renderer in
// the camera's view by sorting order (then depth, far first, then creation order) and draws
// them through the camera. The screen-space pass (the UI canvas) draws after the world, in
// output pixels.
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

  /// Renderers wholly outside the camera's view are skipped, and tiled ones draw only the
  /// tiles in view (on by default; off draws everything, for comparing pictures).
  void SetCulling(bool on) { culling_ = on; }
  /// Upright quads go to the device as rectangles (on by default).
  void SetUprightRects(bool on) { batch_.SetUprightRects(on); }

  int lastCulled() const { return culled_; }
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
  bool culling_ = true;
  int culled_ = 0;
};

}  // namespace glint
