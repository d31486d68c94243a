/*
 * Shows one theme in a grid cell through setters that a binding calls one after another. Whether
 * the cell is locked is not stored but read back from the lock overlay, while the selected flag is
 * kept beside the border colour. The creature's sprites are all fitted to the container's size.
 */
#include "themes/ListThemeItem.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/screens/ThemePreviewElement.h"
#include "util/Utils.h"

namespace glint {

Vec2 ListThemeItem::ContainerSize() const { return container ? container->size() : Vec2{0, 0}; }

void ListThemeItem::SetPrice(int price) {
  if (!priceText) return;
  // Written in place: a price is a few digits, and a cell is bound on every scroll.
  char digits[16];
  // An int takes at most 11 characters with its sign, so the buffer holds it and the terminator.
  std::snprintf(digits, sizeof digits, "%d", price);
  // A rebinding that shows the same price leaves the text object untouched.
  if (priceText->text() != digits) priceText->SetText(digits);
}

bool ListThemeItem::IsLocked() const { return lockedPanel && lockedPanel->activeInHierarchy(); }

void ListThemeItem::SetIsLocked(bool locked) {
  if (lockedPanel) lockedPanel->SetActive(locked);
  if (themePlayerContainer) themePlayerContainer->SetActive(!locked);
}

void ListThemeItem::SetIsActive(bool active) {
  isActive_ = active;
  if (borderImage) borderImage->SetColor(active ? kSelectedBorder : kIdleBorder);
}

void ListThemeItem::SetHeadSprite(Sprite* sprite) { Vostra::SetFittedSprite(headImage, sprite, ContainerSize(), false); }
void ListThemeItem::SetBodySprite(Sprite* sprite) { Vostra::SetFittedSprite(bodyImage, sprite, ContainerSize(), true); }
void ListThemeItem::SetTailSprite(Sprite* sprite) { Vostra::SetFittedSprite(tailImage, sprite, ContainerSize(), false); }

void ListThemeItem::SetExtrasSprite(int index, Sprite* sprite) {
  if (index < 0 || index >= static_cast<int>(headExtrasImage.size())) return;
  Image* image = headExtrasImage[static_cast<std::size_t>(index)];
  if (!image) return;
  Vostra::SetFittedSprite(image, sprite, ContainerSize(), false);
  // ClearExtras may have switched this image off for the theme the cell showed before.
  image->gameObject().SetActive(true);
}

void ListThemeItem::ClearExtras() {
  for (Image* image : headExtrasImage)
    if (image) image->gameObject().SetActive(false);
}

void ListThemeItem::SetLockedPreview(Sprite* head, Sprite* body, Sprite* tail, const std::vector<Sprite*>& extras) {
  // Sprites for a hidden preview are dropped, not kept for later, so SetIsLocked has to switch the
  // overlay on before this call.
  if (lockedPreview && lockedPreview->gameObject().activeInHierarchy()) lockedPreview->SetSprites(head, body, tail, extras);
}

void ListThemeItem::VisitReferences(ReferenceVisitor& visit) {
  visit(lockedPreview);
  visit(animationContainer);
  visit(themePlayerContainer);
  visit(headImage);
  visit(bodyImage);
  visit(tailImage);
  visit(headExtrasImage);
  visit(borderImage);
  visit(lockedPanel);
  visit(selectButton);
  visit(priceText);
  visit(container);
}

}  // namespace glint
