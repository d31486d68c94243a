// Rect transforms under a canvas: where anchors, pivots and sizes put an element on the
// screen, and what a window of another size does to them; the canvas scaler's numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace glint {
namespace {

using test::UiScene;

constexpr float kEps = 1e-3f;

// Screen-space bounds (pixels, bottom-left origin) of an element.
Rect ScreenBounds(const RectTransform& rt) {
  Vec2 c[4];
  rt.GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Rect& actual, const Rect& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

struct ScalerCase {
  Vec2i screen;
  float scale;
};

class CanvasScaler : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScaler, BlendsWidthAndHeightRatiosAndSizesTheRoot) {
  const ScalerCase c = GetParam();
  UiScene ui(c.screen);
  EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-3f);
  const Vec2 root = ui.canvasObject->GetComponent<RectTransform>()->size();
  EXPECT_NEAR(root.x * c.scale, static_cast<float>(c.screen.x), 0.5f);
  EXPECT_NEAR(root.y * c.scale, static_cast<float>(c.screen.y), 0.5f);
  // A full-screen stretched element covers the screen exactly.
  RectTransform* full = ui.Stretched("Full", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ExpectRect(ScreenBounds(*full), {0, 0, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y)}, 0.01f);
}

// The even match of the log ratios: sqrt(w/1080 * h/1920).
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaler,
                         ::testing::Values(ScalerCase{{1080, 1920}, 1.0f},
                                           ScalerCase{{1284, 2778}, 1.3117f},
                                           ScalerCase{{1536, 2048}, 1.2316f},
                                           ScalerCase{{1280, 720}, 0.6667f},
                                           ScalerCase{{540, 960}, 0.5f}));

TEST(CanvasScalerMatch, MatchWidthOrHeightPicksOneAxis) {
  UiScene ui({1080, 1920});
  ui.canvas->matchWidthOrHeight = 0;
  ui.canvas->Fit({2160, 1920});
  EXPECT_NEAR(ui.canvas->scaleFactor(), 2.0f, kEps);
  ui.canvas->matchWidthOrHeight = 1;
  ui.canvas->Fit({2160, 960});
  EXPECT_NEAR(ui.canvas->scaleFactor(), 0.5f, kEps);
}

struct AnchorCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // screen pixels on a 1080 x 1920 screen at scale 1
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlaceTheRectangle) {
  const AnchorCase c = GetParam();
  UiScene ui({1080, 1920});
  RectTransform* rt = ui.Stretched("E", nullptr, c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
  ExpectRect(ScreenBounds(*rt), c.expected);
  EXPECT_NEAR(rt->anchoredPosition().x, c.position.x, kEps);
  EXPECT_NEAR(rt->anchoredPosition().y, c.position.y, kEps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Anchors,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        AnchorCase{"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
        AnchorCase{"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120}, {20, 1770, 300, 120}},
        AnchorCase{"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {200, 200}, {880, 0, 200, 200}},
        AnchorCase{"stretched full with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        AnchorCase{"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        AnchorCase{"pivot right edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100}, {340, 910, 200, 100}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RectLayout, AResizeKeepsAnchoredPositionsAndMovesWithTheAnchors) {
  UiScene ui({1080, 1920});
  RectTransform* corner = ui.Element("Corner", nullptr, {1, 1}, {-100, -80}, {200, 160});
  RectTransform* middle = ui.Element("Middle", nullptr, {0.5f, 0.5f}, {0, 300}, {400, 100});
  RectTransform* child = ui.Element("Child", &middle->gameObject(), {0, 0}, {10, 10}, {20, 20}, {0, 0});
  ui.canvas->Fit({1080, 2340});  // a taller phone: still scale ~1.1, root taller
  const float s = ui.canvas->scaleFactor();
  const Vec2 root = ui.canvasObject->GetComponent<RectTransform>()->size();
  EXPECT_NEAR(corner->anchoredPosition().x, -100, kEps);
  EXPECT_NEAR(corner->anchoredPosition().y, -80, kEps);
  // Still hanging from the top-right corner, 100 and 80 units in.
  const Rect c = ScreenBounds(*corner);
  EXPECT_NEAR(c.x + c.width, 1080 - 0 * s, 0.01f);
  EXPECT_NEAR(c.y + c.height, 2340, 0.01f);
  EXPECT_NEAR(c.width, 200 * s, 0.01f);
  EXPECT_NEAR(middle->gameObject().position().y, 2340 / 2.0f + 300 * s, 0.01f);
  // The child stays at its parent's bottom-left corner.
  const Rect m = ScreenBounds(*middle), k = ScreenBounds(*child);
  EXPECT_NEAR(k.x, m.x + 10 * s, 0.01f);
  EXPECT_NEAR(k.y, m.y + 10 * s, 0.01f);
  EXPECT_NEAR(root.y, 2340 / s, 0.01f);
}

TEST(RectLayout, StretchedChildrenFollowTheirParentsSize) {
  UiScene ui({1080, 1920});
  RectTransform* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 300});
  RectTransform* fill = ui.Stretched("Fill", &panel->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-20, -20});
  EXPECT_NEAR(fill->size().x, 380, kEps);
  panel->SetSizeDelta({600, 300});
  EXPECT_NEAR(fill->size().x, 580, kEps);
  ExpectRect(ScreenBounds(*fill), {240 + 10, 810 + 10, 580, 280});
  panel->SetSizeWithCurrentAnchors(false, 500);
  EXPECT_NEAR(fill->size().y, 480, kEps);
}

TEST(RectLayout, OffScreenBoundsOfAPanelBesideItsParent) {
  // The numbers the pop-ups slide between: half the parent's width plus half the panel's.
  UiScene ui({1080, 1920});
  RectTransform* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 400});
  const float parentWidth = panel->parentRect()->rect().width;
  const float left = -parentWidth / 2 - panel->rect().width / 2;
  EXPECT_NEAR(left, -640, kEps);
  panel->SetAnchoredX(left);
  const Rect r = ScreenBounds(*panel);
  EXPECT_NEAR(r.x + r.width, 0, kEps);  // just outside the left edge
  panel->SetAnchoredX(-left);
  EXPECT_NEAR(ScreenBounds(*panel).x, 1080, kEps);
}

TEST(RectLayout, ScaleAndRotationApplyAroundThePivot) {
  UiScene ui({1080, 1920});
  RectTransform* rt = ui.Element("E", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
  rt->gameObject().SetLocalScale({2, 2, 1});
  ExpectRect(ScreenBounds(*rt), {340, 860, 400, 200});
  rt->gameObject().SetLocalScale({1, 1, 1});
  rt->gameObject().SetLocalRotation(90);
  EXPECT_TRUE(rt->ContainsScreenPoint({540, 1000}));   // 90 up: inside once turned
  EXPECT_FALSE(rt->ContainsScreenPoint({630, 960}));   // 90 right: outside once turned
  rt->gameObject().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
}

TEST(RectLayout, ClonesKeepTheirAnchoredPlaceUnderAnotherParent) {
  UiScene ui({1080, 1920});
  RectTransform* small = ui.Element("Small", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
  RectTransform* big = ui.Element("Big", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 800});
  RectTransform* item = ui.Element("Item", &small->gameObject(), {1, 1}, {-10, -10}, {20, 20});
  GameObject* clone = ui.scene.Instantiate(item->gameObject(), &big->gameObject());
  auto* rt = clone->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->anchoredPosition().x, -10, kEps);
  const Rect r = ScreenBounds(*rt), b = ScreenBounds(*big);
  EXPECT_NEAR(r.x + r.width / 2, b.x + b.width - 10, kEps);
}

}  // namespace
}  // namespace glint
