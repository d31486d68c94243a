#pragma once
// One theme's creature in small: head, band and tail, and the head's extras. The main menu's
// themes button wears the current theme through one; the shop's locked cells show theirs
// dimmed. Each image is fitted, keeping its sprite's aspect, to the container's rectangle (the
// band turned a quarter); where the parts sit and how big they are relative to that box is the
// template's layout (their positions and scales).
#include <vector>

#include "platform/core/Component.h"

namespace glint {

class Image;
class RectTransform;
struct Sprite;

class ThemePreviewElement : public ComponentT<ThemePreviewElement> {
 public:
  Image* headImage = nullptr;
  Image* bodyImage = nullptr;
  Image* tailImage = nullptr;
  /// As many as the themes have extras at most.
  std::vector<Image*> headExtrasImage;
  /// Its rectangle bounds every image.
  RectTransform* container = nullptr;

  /// Draws a theme. A part without a sprite is switched off; with no extras every extra image
  /// is switched off, otherwise images past the last extra keep their state.
  void SetSprites(Sprite* head, Sprite* body, Sprite* tail, const std::vector<Sprite*>& headExtras);

  Sprite* head() const { return head_; }

  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  Sprite* head_ = nullptr;
};

}  // namespace glint
