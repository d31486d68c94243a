#include "ui/widgets/UITextGradient.h"

#include <cmath>

#include "ui/widgets/GradientMapping.h"

namespace glint {

void UITextGradient::ModifyMesh(UiMesh& mesh, const Graphic& /*graphic*/) {
  const float a = m_angle * kDegToRad;
  const Vec2 dir{std::cos(a), std::sin(a)};
  auto& vertices = mesh.vertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec2 uv = LocalPositionMatrix(kUnitSquare, dir, CharacterCorner(i));
    vertices[i].color = vertices[i].color * Lerp(m_color2, m_color1, uv.y);
  }
}

}  // namespace glint
