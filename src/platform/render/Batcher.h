#pragma once
// Collects triangles in world units, maps them to screen pixels through the camera and hands
// them to the render device, one call per run of the same texture. Buffers are reused, so
// drawing a steady scene allocates nothing.
#include <vector>

#include "platform/backend/RenderDevice.h"
#include "platform/Affine.h"

namespace glint {

class Batcher {
 public:
  /// `worldToScreen` maps world units to output pixels (origin top-left, y down).
  void Begin(RenderDevice* device, const Affine& worldToScreen);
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
  TextureId texture_ = kNoTexture;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace glint
