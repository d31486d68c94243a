#include "util/Utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace glint::Vostra {

Vec2 Utils::GetScaledDimension(Vec2 imgSize, Vec2 boundary) {
  if (imgSize.x <= 0 || imgSize.y <= 0) return {0, 0};
  const float s = std::min(boundary.x / imgSize.x, boundary.y / imgSize.y);
  return {imgSize.x * s, imgSize.y * s};
}

void Utils::MatchImageAspect(Image* image, const Sprite* sprite, Vec2 targetSize) {
  if (!image || !sprite) return;
  if (RectTransform* rt = image->rectTransform())
    rt->SetSizeDelta(GetScaledDimension({sprite->rect.width, sprite->rect.height}, targetSize));
}

void Utils::MatchImageAspectReverse(Image* image, const Sprite* sprite, Vec2 targetSize) {
  MatchImageAspect(image, sprite, {targetSize.y, targetSize.x});
}

void SetFittedSprite(Image* image, Sprite* sprite, Vec2 bound, bool quarterTurned) {
  if (!image) return;
  if (quarterTurned) {
    Utils::MatchImageAspectReverse(image, sprite, bound);
  } else {
    Utils::MatchImageAspect(image, sprite, bound);
  }
  image->SetSprite(sprite);
}

Vec2 Utils::Rotate(Vec2 v, float degrees) {
  const float a = degrees * (std::numbers::pi_v<float> / 180.0f);
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace glint::Vostra
