#include "ui/screens/ThemePreviewElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "util/Utils.h"

namespace glint {

namespace {
void Show(Image* image, Sprite* sprite, Vec2 bound, bool reverse) {
  if (!image) return;
  Vostra::SetFittedSprite(image, sprite, bound, reverse);
  // A missing sprite would draw as a plain box.
  image->gameObject().SetActive(sprite != nullptr);
}
}  // namespace

void ThemePreviewElement::SetSprites(Sprite* head, Sprite* body, Sprite* tail, const std::vector<Sprite*>& headExtras) {
  head_ = head;
  const Vec2 s = container ? container->size() : Vec2{0, 0};
  Show(headImage, head, s, false);
  Show(bodyImage, body, s, true);
  Show(tailImage, tail, s, false);
  if (headExtras.empty()) {
    for (Image* image : headExtrasImage)
      if (image) image->gameObject().SetActive(false);
    return;
  }
  for (std::size_t i = 0; i < headExtras.size() && i < headExtrasImage.size(); ++i)
    Show(headExtrasImage[i], headExtras[i], s, false);
}

void ThemePreviewElement::VisitReferences(ReferenceVisitor& visit) {
  visit(headImage);
  visit(bodyImage);
  visit(tailImage);
  visit(headExtrasImage);
  visit(container);
}

}  // namespace glint
