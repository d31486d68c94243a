// The meshes images build: plain, nine-sliced, filled three ways, aspect kept, native size,
// and mesh effects rewriting the vertices after each rebuild.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace glint {
namespace {

constexpr float kEps = 1e-4f;

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds BoundsOf(const UiMesh& mesh) {
  Bounds b;
  for (const UiVertex& v : mesh.vertices()) {
    b.x0 = std::min(b.x0, v.position.x);
    b.y0 = std::min(b.y0, v.position.y);
    b.x1 = std::max(b.x1, v.position.x);
    b.y1 = std::max(b.y1, v.position.y);
  }
  return b;
}

class ImageMesh : public ::testing::Test {
 protected:
  ImageMesh() : ui_({1080, 1920}) {
    sprite_.textureSize = {200, 100};
    sprite_.rect = {0, 0, 200, 100};
    rt_ = ui_.Element("Image", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 200});
    image_ = rt_->gameObject().AddComponent<Image>();
    image_->SetSprite(&sprite_);
  }
  test::UiScene ui_;
  Sprite sprite_;
  RectTransform* rt_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(ImageMesh, SimpleCoversTheRectangleWithTheSpritesRegion) {
  sprite_.textureSize = {400, 200};  // the sprite is the top-left quarter of its texture
  image_->SetVerticesDirty();
  const auto& v = image_->mesh().vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, (Vec2{-150, 100}));  // top-left first
  EXPECT_EQ(v[2].position, (Vec2{150, -100}));
  EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(v[2].uv, (Vec2{0.5f, 0.5f}));
}

TEST_F(ImageMesh, SlicedKeepsItsBordersAndShrinksThemWhenTooSmall) {
  image_->type = Image::Type::Sliced;
  image_->sliceLeft = image_->sliceRight = 20;
  image_->sliceBottom = image_->sliceTop = 10;
  const UiMesh& mesh = image_->mesh();
  ASSERT_EQ(mesh.quadCount(), 9);
  // The bottom-left corner piece: 20 x 10 units, texture's bottom-left 20 x 10 pixels.
  const UiVertex* corner = &mesh.vertices()[0];
  EXPECT_NEAR(corner[1].position.x - corner[0].position.x, 20, kEps);
  EXPECT_NEAR(corner[0].position.y - corner[3].position.y, 10, kEps);
  EXPECT_NEAR(corner[1].uv.x, 0.1f, kEps);
  EXPECT_NEAR(corner[0].uv.y, 0.9f, kEps);
  EXPECT_NEAR(corner[3].uv.y, 1.0f, kEps);

  image_->pixelsPerUnitMultiplier = 2;  // twice the sprite pixels per unit: half-size borders
  const UiVertex* c2 = &image_->mesh().vertices()[0];
  EXPECT_NEAR(c2[1].position.x - c2[0].position.x, 10, kEps);

  // Without borders of its own, the image takes the sprite's.
  image_->sliceLeft = image_->sliceRight = image_->sliceBottom = image_->sliceTop = 0;
  sprite_.border[0] = 30;
  image_->SetVerticesDirty();
  const UiVertex* c3 = &image_->mesh().vertices()[0];
  EXPECT_NEAR(c3[1].position.x - c3[0].position.x, 15, kEps);
  EXPECT_NEAR(c3[1].uv.x, 0.15f, kEps);
  sprite_.border[0] = 0;
  image_->sliceLeft = image_->sliceRight = 20;
  image_->sliceBottom = image_->sliceTop = 10;

  image_->pixelsPerUnitMultiplier = 1;
  rt_->SetSizeDelta({30, 200});  // narrower than both borders together
  const UiMesh& narrow = image_->mesh();
  const UiVertex* left = &narrow.vertices()[0];
  EXPECT_NEAR(left[1].position.x - left[0].position.x, 15, kEps);
  EXPECT_NEAR(BoundsOf(narrow).x1 - BoundsOf(narrow).x0, 30, kEps);
}

TEST_F(ImageMesh, FilledHorizontallyAndVertically) {
  image_->type = Image::Type::Filled;
  image_->SetFillAmount(0.25f);
  Bounds b = BoundsOf(image_->mesh());
  EXPECT_NEAR(b.x0, -150, kEps);
  EXPECT_NEAR(b.x1, -75, kEps);
  EXPECT_NEAR(image_->mesh().vertices()[1].uv.x, 0.25f, kEps);
  image_->fillOrigin = 1;  // from the right
  b = BoundsOf(image_->mesh());
  EXPECT_NEAR(b.x0, 75, kEps);
  image_->fillMethod = Image::FillMethod::Vertical;
  image_->fillOrigin = 0;  // from the bottom
  b = BoundsOf(image_->mesh());
  EXPECT_NEAR(b.y0, -100, kEps);
  EXPECT_NEAR(b.y1, -50, kEps);
  image_->SetFillAmount(0);
  EXPECT_EQ(image_->mesh().quadCount(), 0);
}

struct RadialCase {
  int origin;
  bool clockwise;
  float amount;
  Bounds expected;  // in the 300 x 200 rectangle around its centre
};

class RadialFill : public ImageMesh, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, SweepsFromItsOrigin) {
  const RadialCase c = GetParam();
  image_->type = Image::Type::Filled;
  image_->fillMethod = Image::FillMethod::Radial360;
  image_->fillOrigin = c.origin;
  image_->fillClockwise = c.clockwise;
  image_->SetFillAmount(c.amount);
  const Bounds b = BoundsOf(image_->mesh());
  EXPECT_NEAR(b.x0, c.expected.x0, 0.01f);
  EXPECT_NEAR(b.y0, c.expected.y0, 0.01f);
  EXPECT_NEAR(b.x1, c.expected.x1, 0.01f);
  EXPECT_NEAR(b.y1, c.expected.y1, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadialFill,
    ::testing::Values(RadialCase{2, true, 0.25f, {0, 0, 150, 100}},      // from the top, clockwise: top-right
                      RadialCase{2, false, 0.25f, {-150, 0, 0, 100}},    // anticlockwise: top-left
                      RadialCase{0, true, 0.5f, {-150, -100, 0, 100}},   // from the bottom round the left
                      RadialCase{1, false, 0.5f, {-150, 0, 150, 100}},   // from the right over the top
                      RadialCase{3, true, 1.0f, {-150, -100, 150, 100}},
                      RadialCase{2, true, 0.125f, {0, 0, 150, 100}}));   // to the top-right corner

TEST_F(ImageMesh, PreserveAspectAndNativeSize) {
  rt_->SetSizeDelta({100, 100});
  image_->preserveAspect = true;
  const Bounds b = BoundsOf(image_->mesh());
  EXPECT_NEAR(b.x1 - b.x0, 100, kEps);
  EXPECT_NEAR(b.y1 - b.y0, 50, kEps);
  EXPECT_NEAR(b.y0, -25, kEps);
  image_->SetNativeSize();
  EXPECT_EQ(rt_->size(), (Vec2{200, 100}));
}

// Tints every vertex by its corner: the hook the gradient widgets use.
class CornerTint : public ComponentT<CornerTint, MeshEffect> {
 public:
  int calls = 0;
  void ModifyMesh(UiMesh& mesh, const Graphic&) override {
    ++calls;
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) mesh.vertices()[i].color.g = (i % 4) * 0.25f;
  }
};

TEST_F(ImageMesh, MeshEffectsRewriteVerticesOnlyWhenTheMeshIsRebuilt) {
  auto* effect = rt_->gameObject().AddComponent<CornerTint>();
  const UiMesh& mesh = image_->mesh();
  EXPECT_EQ(mesh.vertices()[3].color.g, 0.75f);
  image_->mesh();
  image_->mesh();
  EXPECT_EQ(effect->calls, 1);  // an unchanged image is not rebuilt
  image_->SetColor({1, 0, 0, 1});
  image_->mesh();
  EXPECT_EQ(effect->calls, 2);
  effect->SetEnabled(false);
  EXPECT_EQ(image_->mesh().vertices()[3].color.g, 0.0f);  // rebuilt without it
  EXPECT_EQ(effect->calls, 2);
}

}  // namespace
}  // namespace glint
