#pragma once
// A textured line through world points (the creature's band uses two). The texture is
// stretched once along the whole line; the width is `widthMultiplier` world units.
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace glint {

class LineRenderer : public ComponentT<LineRenderer, Renderer> {
 public:
  float widthMultiplier = 1;
  Color color{1, 1, 1, 1};
  /// The line's texture (its whole region is stretched along the line); null draws plain colour.
  Sprite* texture = nullptr;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }
  void SetPosition(int index, Vec3 world) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = world;
  }
  Vec3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vec3{};
  }

  void Draw(Batcher& batch) override;
  bool WorldBounds(Rect& out) override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace glint
