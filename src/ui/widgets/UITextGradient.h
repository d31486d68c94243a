#pragma once
// Tints every character of a text with the same two-colour gradient at an angle: each
// character's quad is the unit square, so the gradient repeats per letter.
#include "platform/ui/Graphic.h"

namespace glint {

class UITextGradient : public ComponentT<UITextGradient, MeshEffect> {
 public:
  Color m_color1{1, 1, 1, 1};
  Color m_color2{1, 1, 1, 1};
  float m_angle = 0;  ///< degrees

  void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;
};

}  // namespace glint
