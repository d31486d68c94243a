// The camera fit: the 18 x 32 main area fully visible on phones, tablets and desktop windows,
// the three fitting rules, pinning to each edge, and a re-fit after a resize.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "session/CameraFit.h"

namespace glint {
namespace {

using Fit = CameraFit;

// The tests build a camera together with the component that fits it, run a frame and then check
// the camera's size, its projection offset and the world rectangle it shows. Make does the
// building and leaves camera and fit pointing at the newest pair; Low and High turn viewport
// corners into world points, so they need a Make before them. The expected numbers follow from an
// 18 x 32 main area centred on (0, 10), which spans x -9 to 9 and y -6 to 26.
class CameraFitTest : public ::testing::Test {
 protected:
  static constexpr float kHalfW = 9, kHalfH = 16;
  static constexpr Vec3 kCentre{0, 10, 0};

  // May be called several times in one test: each call adds another camera object to the same
  // scene and moves both pointers to it, while the earlier objects stay in the scene.
  void Make(Vec2i pixels, Fit::Mode mode, Fit::VecticalSnapMode v = Fit::VecticalSnapMode::Bottom,
            Fit::HorizontalSnapMode h = Fit::HorizontalSnapMode::Center) {
    GameObject* o = scene.CreateObject("Camera");
    // Inactive until every setting is in place, so the fit starts with the complete set and not
    // with its defaults.
    o->SetActive(false);
    o->SetLocalPosition(kCentre);
    camera = o->AddComponent<Camera>();
    camera->SetPixelSize(pixels);
    fit = o->AddComponent<CameraFit>();
    fit->_adjustMode = mode;
    fit->_verticalSnapMode = v;
    fit->_horizontalSnapMode = h;
    fit->_mainAreaWidth = 2 * kHalfW;
    fit->_mainAreaHeight = 2 * kHalfH;
    fit->_horizontalSize = kHalfW;
    fit->_verticalSize = kHalfH;
    o->SetActive(true);
    // The checks rely on the fit having been applied by the end of this frame.
    scene.RunFrame(GameClock::kFixedStep);
  }
  Vec3 Low() const { return camera->ViewportToWorldPoint({0, 0, 0}); }
  Vec3 High() const { return camera->ViewportToWorldPoint({1, 1, 0}); }

  Scene scene;
  Camera* camera = nullptr;
  CameraFit* fit = nullptr;
};

constexpr float kTol = 1e-3f;

TEST_F(CameraFitTest, DynamicKeepsTheMainAreaVisibleOnEveryScreen) {
  // The area's own ratio is 18 / 32 = 0.5625. Narrower screens such as 1080 x 2340 should match
  // its width exactly; wider ones such as 800 x 600 should match its height, showing 32 units by
  // 42.7.
  const Vec2i screens[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {1536, 2048},
                           {1920, 1080}, {800, 600},   {600, 1400},  {3000, 500}};
  for (Vec2i s : screens) {
    Make(s, Fit::Mode::Dynamic);
    SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y));
    const Vec3 lo = Low(), hi = High();
    EXPECT_LE(lo.x, kCentre.x - kHalfW + kTol);
    EXPECT_GE(hi.x, kCentre.x + kHalfW - kTol);
    EXPECT_LE(lo.y, kCentre.y - kHalfH + kTol);
    EXPECT_GE(hi.y, kCentre.y + kHalfH - kTol);
    // Nothing is wasted on both axes at once: one of them is exactly the main area's.
    const bool tight = std::abs((hi.x - lo.x) - 2 * kHalfW) < kTol || std::abs((hi.y - lo.y) - 2 * kHalfH) < kTol;
    EXPECT_TRUE(tight);
  }
}

TEST_F(CameraFitTest, ExactProportionsGiveTheVerticalSizeAndNoShift) {
  // 1080 / 1920 is exactly 0.5625, so no world is left over and even the Top setting has nothing
  // to shift.
  Make({1080, 1920}, Fit::Mode::Dynamic, Fit::VecticalSnapMode::Top);
  EXPECT_FLOAT_EQ(camera->orthographicSize, kHalfH);
  EXPECT_EQ(camera->projectionOffset(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(fit->_cameraPrevSize, kHalfH);
}

TEST_F(CameraFitTest, FixedRulesIgnoreTheOtherAxis) {
  // With a half height of 16 this screen shows only 32 * 1080 / 2340 = 14.8 units across, less
  // than the area's 18; the fixed height accepts that cut.
  Make({1080, 2340}, Fit::Mode::FixedHeight);
  EXPECT_FLOAT_EQ(camera->orthographicSize, kHalfH);
  Make({1080, 2340}, Fit::Mode::FixedWidth);
  EXPECT_NEAR(High().x - Low().x, 2 * kHalfW, kTol);
  EXPECT_EQ(camera->projectionOffset(), (Vec2{0, 0})) << "only the dynamic rule pins";
}

TEST_F(CameraFitTest, TallScreenPinsTheMainAreaToTheChosenEdge) {
  const float top = kCentre.y + kHalfH, bottom = kCentre.y - kHalfH;
  for (Fit::VecticalSnapMode mode : {Fit::VecticalSnapMode::Top, Fit::VecticalSnapMode::Middle,
                                     Fit::VecticalSnapMode::Bottom}) {
    // 18 units across 1080 pixels make 39 units over 2340, 7 more than the area needs. Top
    // therefore shows y -13 to 26, Middle -9.5 to 29.5 and Bottom -6 to 33.
    Make({1080, 2340}, Fit::Mode::Dynamic, mode);
    const Vec3 lo = Low(), hi = High();
    SCOPED_TRACE(static_cast<int>(mode));
    if (mode == Fit::VecticalSnapMode::Top) {
      EXPECT_NEAR(hi.y, top, kTol);
      EXPECT_LT(lo.y, bottom - 1) << "the extra world shows below";
    } else if (mode == Fit::VecticalSnapMode::Bottom) {
      EXPECT_NEAR(lo.y, bottom, kTol);
      EXPECT_GT(hi.y, top + 1) << "the extra world shows above";
    } else {
      EXPECT_NEAR((lo.y + hi.y) / 2, kCentre.y, kTol);
    }
    EXPECT_NEAR(hi.x - lo.x, 2 * kHalfW, kTol);
  }
}

TEST_F(CameraFitTest, WideScreenPinsTheMainAreaSideways) {
  const float left = kCentre.x - kHalfW, right = kCentre.x + kHalfW;
  for (Fit::HorizontalSnapMode mode : {Fit::HorizontalSnapMode::Left, Fit::HorizontalSnapMode::Center,
                                       Fit::HorizontalSnapMode::Right}) {
    // A ratio of 0.75 makes the view 24 units wide at a height of 32, so 6 units are spare: Left
    // shows x -9 to 15, Right -15 to 9.
    Make({1536, 2048}, Fit::Mode::Dynamic, Fit::VecticalSnapMode::Bottom, mode);
    const Vec3 lo = Low(), hi = High();
    SCOPED_TRACE(static_cast<int>(mode));
    EXPECT_NEAR(hi.y - lo.y, 2 * kHalfH, kTol);
    if (mode == Fit::HorizontalSnapMode::Left) {
      EXPECT_NEAR(lo.x, left, kTol);
    } else if (mode == Fit::HorizontalSnapMode::Right) {
      EXPECT_NEAR(hi.x, right, kTol);
    } else {
      // Comparing with the negated edge works only because the centre's x is 0.
      EXPECT_NEAR(lo.x, -hi.x, kTol) << "the extra world shows on both sides";
    }
  }
}

TEST_F(CameraFitTest, ResizeRefitsOnTheNextFrame) {
  Make({1080, 2340}, Fit::Mode::Dynamic, Fit::VecticalSnapMode::Bottom);
  // Makes sure there is a shift to begin with; otherwise the last check for a zero offset would
  // prove nothing.
  EXPECT_NE(camera->projectionOffset(), (Vec2{0, 0}));
  camera->SetPixelSize({1920, 1080});
  scene.RunFrame(GameClock::kFixedStep);
  EXPECT_FLOAT_EQ(camera->orthographicSize, kHalfH);
  EXPECT_NEAR(Low().y, kCentre.y - kHalfH, kTol);
  EXPECT_NEAR(Low().x, -High().x, kTol);
  // Back to the exact proportions: the old shift must not linger.
  camera->SetPixelSize({1080, 1920});
  scene.RunFrame(GameClock::kFixedStep);
  EXPECT_EQ(camera->projectionOffset(), (Vec2{0, 0}));
  EXPECT_NEAR(High().y, kCentre.y + kHalfH, kTol);
}

}  // namespace
}  // namespace glint
