#pragma once
// A UI image: a sprite (or plain colour) stretched over the element's rectangle, nine-sliced
// with the sprite's borders, or filled part-way (horizontally, vertically or radially).
#include "platform/ui/Graphic.h"

namespace glint {

struct Sprite;

class Image : public ComponentT<Image, Graphic> {
 public:
  enum class Type : unsigned char { Simple, Sliced, Filled };
  enum class FillMethod : unsigned char { Horizontal, Vertical, Radial360 };

  Sprite* sprite() const { return sprite_; }
  void SetSprite(Sprite* sprite);
  Type type = Type::Simple;
  /// Sliced: the sprite's border in pixels (left, bottom, right, top), drawn at
  /// `pixelsPerUnitMultiplier` sprite pixels per canvas unit. All four zero: the border the
  /// sprite itself carries (from the asset manifest).
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
  float pixelsPerUnitMultiplier = 1;
  /// Filled: method, amount in [0, 1], origin (Horizontal: 0 left, 1 right; Vertical: 0 bottom,
  /// 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left) and direction.
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  /// Keeps the sprite's aspect inside the rectangle (centred).
  bool preserveAspect = false;

  /// Resizes the element to the sprite's pixel size (canvas units at multiplier 1).
  void SetNativeSize();

  TextureId texture() const override;
  void VisitReferences(ReferenceVisitor& visit) override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;
  bool MeshStale() override;

 private:
  /// One screen pixel in the element's units (the ring's feather).
  float PixelInUnits() const;
  /// The drawn rectangle: the element's, narrowed to the sprite's aspect when asked.
  Rect DrawnRect() const;

  Sprite* sprite_ = nullptr;
  float fillAmount_ = 1;
  // What the mesh was made with, so that a change rebuilds it however the field was written.
  struct Made {
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float slice[5] = {0, 0, 0, 0, 1};
    float pixel = 0;
  } made_;
};

}  // namespace glint
