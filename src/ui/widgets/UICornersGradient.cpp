#include "ui/widgets/UICornersGradient.h"

#include "platform/ui/RectTransform.h"
#include "ui/widgets/GradientMapping.h"

namespace glint {

void UICornersGradient::ModifyMesh(UiMesh& mesh, const Graphic& graphic) {
  const RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  const Rect rect = rt->rect();
  if (rect.width <= 0 || rect.height <= 0) return;
  for (UiVertex& vertex : mesh.vertices()) {
    const Vec2 uv = LocalPositionMatrix(rect, {1, 0}, vertex.position);
    vertex.color =
        vertex.color * CornersBlend(uv, m_topLeftColor, m_topRightColor, m_bottomRightColor, m_bottomLeftColor);
  }
}

}  // namespace glint
