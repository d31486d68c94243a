#include "ui/widgets/UITextCornersGradient.h"

#include "ui/widgets/GradientMapping.h"

namespace glint {

void UITextCornersGradient::ModifyMesh(UiMesh& mesh, const Graphic& /*graphic*/) {
  auto& vertices = mesh.vertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec2 uv = LocalPositionMatrix(kUnitSquare, {1, 0}, CharacterCorner(i));
    vertices[i].color = vertices[i].color *
                        CornersBlend(uv, m_topLeftColor, m_topRightColor, m_bottomRightColor, m_bottomLeftColor);
  }
}

}  // namespace glint
