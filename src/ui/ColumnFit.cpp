/*
 * Sizes the column to its parent up to the cap: 1000 stays 1000, 2000 becomes 1440, and an
 * unchanged size is not written again.
 */
#include "ui/ColumnFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace glint {

void ColumnFit::Fit() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  const RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  const float width = std::min(parent->rect().width, maxWidth);
  if (rt->sizeDelta().x != width || rt->sizeDelta().y != 0) rt->SetSizeDelta({width, 0});
}

}  // namespace glint
