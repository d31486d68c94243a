#pragma once
// Tints an image (or any graphic) with a two-colour gradient across its rectangle at an angle:
// m_color2 at one side, m_color1 at the other. Unless m_ignoreRatio, the angle is corrected
// for the rectangle's shape so a 45-degree gradient runs corner to corner.
#include "platform/ui/Graphic.h"

namespace glint {

class UIGradient : public ComponentT<UIGradient, MeshEffect> {
 public:
  Color m_color1{1, 1, 1, 1};
  Color m_color2{1, 1, 1, 1};
  float m_angle = 0;  ///< degrees
  bool m_ignoreRatio = true;

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;
};

}  // namespace glint
