#pragma once
// The main menu's shop button face: the current theme's creature in small (head above, tail
// below, the band between them, and the head's extras on top).
#include <vector>

#include "platform/core/Component.h"

namespace glint {

class Image;
struct Sprite;

class ThemePreviewElement : public ComponentT<ThemePreviewElement> {
 public:
  Image* headImage = nullptr;
  Image* bodyImage = nullptr;
  Image* tailImage = nullptr;
  /// As many as the themes have extras at most; unused ones are switched off.
  std::vector<Image*> extraImages;

  void SetSprites(Sprite* head, Sprite* body, Sprite* tail, const std::vector<Sprite*>& extras);

  Sprite* head() const { return head_; }

  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  Sprite* head_ = nullptr;
};

}  // namespace glint
