#include "ui/widgets/UIGradient.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "ui/widgets/GradientMapping.h"

namespace glint {

void UIGradient::ModifyMesh(UiMesh& mesh, const Graphic& graphic) {
  const RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  const Rect rect = rt->rect();
  if (rect.width <= 0 || rect.height <= 0) return;
  const float a = m_angle * kDegToRad;
  Vec2 dir{std::cos(a), std::sin(a)};
  if (!m_ignoreRatio) {
    dir = {dir.x * rect.height / rect.width, dir.y};
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (length > 0) dir = {dir.x / length, dir.y / length};
  }
  for (UiVertex& vertex : mesh.vertices()) {
    const Vec2 uv = LocalPositionMatrix(rect, dir, vertex.position);
    vertex.color = vertex.color * Lerp(m_color2, m_color1, uv.y);
  }
}

}  // namespace glint
