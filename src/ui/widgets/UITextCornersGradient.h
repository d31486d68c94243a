#pragma once
// Tints every character of a text with the same four corner colours: each character's quad
// is the unit square.
#include "platform/ui/Graphic.h"

namespace glint {

class UITextCornersGradient : public ComponentT<UITextCornersGradient, MeshEffect> {
 public:
  Color m_topLeftColor{1, 1, 1, 1};
  Color m_topRightColor{1, 1, 1, 1};
  Color m_bottomRightColor{1, 1, 1, 1};
  Color m_bottomLeftColor{1, 1, 1, 1};

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;
};

}  // namespace glint
