#include "ui/screens/ThemePreviewElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace glint {

namespace {
void Show(Image* image, Sprite* sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->gameObject().SetActive(sprite != nullptr);
}
}  // namespace

void ThemePreviewElement::SetSprites(Sprite* head, Sprite* body, Sprite* tail,
                                     const std::vector<Sprite*>& extras) {
  head_ = head;
  Show(headImage, head);
  Show(bodyImage, body);
  Show(tailImage, tail);
  for (std::size_t i = 0; i < extraImages.size(); ++i) Show(extraImages[i], i < extras.size() ? extras[i] : nullptr);
}

void ThemePreviewElement::VisitReferences(ReferenceVisitor& visit) {
  visit(headImage);
  visit(bodyImage);
  visit(tailImage);
  visit(extraImages);
}

}  // namespace glint
