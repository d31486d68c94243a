#pragma once
// Collects triangles in world units, maps them to screen pixels through the camera and hands
// them to the render device, one call per run of the same texture. Quads that land upright on
// the screen (unrotated, mirrored or not) go to the device as rectangles instead, which a
// software renderer copies far faster than it fills triangles. Buffers are reused, so drawing
// a steady scene allocates nothing.
#include <vector>

#include "platform/backend/RenderDevice.h"
#include "platform/Affine.h"

namespace glint {

class Batcher {
 public:
  /// `worldToScreen` maps world units to output pixels (origin top-left, y down). Everything
  /// counts as visible until SetVisibleArea says otherwise.
  void Begin(RenderDevice* device, const Affine& worldToScreen);
  /// The part of the world that can reach the screen (the camera's view, or later a UI clip
  /// rectangle): renderers skip what lies wholly outside it, tiled ones the tiles outside it.
  void SetVisibleArea(const Rect& world) {
    visible_ = world;
    limited_ = true;
  }
  bool limitsVisibility() const { return limited_; }
  const Rect& visibleArea() const { return visible_; }
  /// True when `world` (an axis-aligned box) touches the visible area.
  bool IsVisible(const Rect& world) const {
    return !limited_ || (world.x <= visible_.x + visible_.width && visible_.x <= world.x + world.width &&
                         world.y <= visible_.y + visible_.height && visible_.y <= world.y + world.height);
  }
  /// Upright quads as rectangles (on by default); off, every quad goes as two triangles.
  void SetUprightRects(bool on) { uprightRects_ = on; }

  /// A quad from four world corners (bottom-left, bottom-right, top-right, top-left) with
  /// texture coordinates u0..u1, v0..v1 (v0 at the top of the picture).
  void Quad(TextureId texture, const Vec2 corners[4], Color color, float u0, float v0, float u1,
            float v1);
  void Flush();
  void End() { Flush(); }
  int drawCalls() const { return drawCalls_; }
  int quads() const { return quads_; }
  const Affine& worldToScreen() const { return worldToScreen_; }

 private:
  RenderDevice* device_ = nullptr;
  Affine worldToScreen_;
  Rect visible_;
  bool limited_ = false;
  bool uprightRects_ = true;
  TextureId texture_ = kNoTexture;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace glint
