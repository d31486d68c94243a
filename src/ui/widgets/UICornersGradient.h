#pragma once
// Tints a graphic with four corner colours blended across its rectangle.
#include "platform/ui/Graphic.h"

namespace glint {

class UICornersGradient : public ComponentT<UICornersGradient, MeshEffect> {
 public:
  Color m_topLeftColor{1, 1, 1, 1};
  Color m_topRightColor{1, 1, 1, 1};
  Color m_bottomRightColor{1, 1, 1, 1};
  Color m_bottomLeftColor{1, 1, 1, 1};

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;
};

}  // namespace glint
