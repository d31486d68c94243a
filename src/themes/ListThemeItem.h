#pragma once
// One cell of the themes grid: the theme's creature drawn in it, its price, a lock while the
// theme is not owned and a border whose colour marks the selected theme. Fields are set on the
// cell template by the scene builder.
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace glint {

class Button;
class Image;
class RectTransform;
class Text;
class ThemePreviewElement;
struct Sprite;

class ListThemeItem : public ComponentT<ListThemeItem> {
 public:
  /// Border colours: the selected theme's, and every other cell's.
  static constexpr Color kSelectedBorder{19 / 255.0f, 252 / 255.0f, 255 / 255.0f, 1};
  static constexpr Color kIdleBorder{127 / 255.0f, 130 / 255.0f, 126 / 255.0f, 1};

  // ---- scene-configured ----
  /// Scaled by the entry and exit animations.
  RectTransform* animationContainer = nullptr;
  /// Holds the drawn theme; hidden while the theme is locked.
  GameObject* themePlayerContainer = nullptr;
  Image* headImage = nullptr;
  Image* bodyImage = nullptr;
  Image* tailImage = nullptr;
  std::vector<Image*> headExtrasImage;
  Image* borderImage = nullptr;
  /// The lock overlay with the price; shown while the theme is not owned.
  GameObject* lockedPanel = nullptr;
  Button* selectButton = nullptr;
  Text* priceText = nullptr;
  /// Its rectangle bounds every image of the cell.
  RectTransform* container = nullptr;
  /// A dimmed copy of the creature on the lock overlay, so a locked theme still shows what it
  /// is; may be null.
  ThemePreviewElement* lockedPreview = nullptr;

  /// Writes the price in decimal digits, nothing else.
  void SetPrice(int price);
  /// Whether the lock overlay is showing (it and all its parents active).
  bool IsLocked() const;
  void SetIsLocked(bool locked);
  bool IsActive() const { return isActive_; }
  /// Stores the value and colours the border.
  void SetIsActive(bool active);
  void SetHeadSprite(Sprite* sprite);
  void SetBodySprite(Sprite* sprite);
  void SetTailSprite(Sprite* sprite);
  /// Sizes and shows extra image `index` with the sprite.
  void SetExtrasSprite(int index, Sprite* sprite);
  /// Switches every extra image off.
  void ClearExtras();
  /// Draws the theme on the lock overlay too.
  void SetLockedPreview(Sprite* head, Sprite* body, Sprite* tail, const std::vector<Sprite*>& extras);

  /// The entry or exit animation running on this cell (stopped by the next binding).
  RoutineHandle animation;

  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  Vec2 ContainerSize() const;

  bool isActive_ = false;
};

}  // namespace glint
