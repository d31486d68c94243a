// Camera conversions between world, viewport and screen, with and without a projection offset.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace glint {
namespace {

struct CameraFixture : ::testing::Test {
  Scene scene;
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject* o = scene.CreateObject("camera");
    o->SetLocalPosition({1, 20, -10});
    cam = o->AddComponent<Camera>();
    cam->orthographicSize = 16;
    cam->SetPixelSize({1080, 1920});
  }
};

TEST_F(CameraFixture, ViewportCornersSpanTheView) {
  const float halfW = 16 * 1080.0f / 1920.0f;
  const Vec3 tr = cam->ViewportToWorldPoint({1, 1, 0});
  const Vec3 bl = cam->ViewportToWorldPoint({0, 0, 0});
  EXPECT_NEAR(tr.x, 1 + halfW, 1e-4);
  EXPECT_NEAR(tr.y, 36, 1e-4);
  EXPECT_NEAR(bl.x, 1 - halfW, 1e-4);
  EXPECT_NEAR(bl.y, 4, 1e-4);
  EXPECT_EQ(tr.z, 0) << "corners are read at depth 0";
}

TEST_F(CameraFixture, ConversionsRoundTripWithAndWithoutOffset) {
  for (Vec2 offset : {Vec2{0, 0}, Vec2{0, 0.25f}, Vec2{-0.3f, 0}}) {
    cam->SetProjectionOffset(offset);
    const Vec3 w{3.5f, 27, 0};
    const Vec3 s = cam->WorldToScreenPoint(w);
    const Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, w.x, 1e-3);
    EXPECT_NEAR(back.y, w.y, 1e-3);
  }
}

TEST_F(CameraFixture, OffsetMovesThePictureUpByHalfTheNdcShiftOfTheScreen) {
  // An offset of 0.25 device units (of 2 for the full height) raises what is drawn by an
  // eighth of the screen: the world point at the centre now shows at viewport y 0.625.
  cam->SetProjectionOffset({0, 0.25f});
  const Vec3 v = cam->WorldToViewportPoint({1, 20, 0});
  EXPECT_NEAR(v.y, 0.625, 1e-5);
  EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 0.625f, 0}).y, 20, 1e-4);
  cam->ResetProjectionMatrix();
  EXPECT_NEAR(cam->WorldToViewportPoint({1, 20, 0}).y, 0.5, 1e-6);
}

TEST_F(CameraFixture, DrawTransformAgreesWithScreenConversion) {
  cam->SetProjectionOffset({0.1f, -0.2f});
  const Affine m = RenderSystem::WorldToScreen(*cam, {1080, 1920});
  const Vec3 w{-2, 30, 0};
  const Vec2 px = m.Apply(w.xy());          // top-left origin
  const Vec3 s = cam->WorldToScreenPoint(w);  // bottom-left origin
  EXPECT_NEAR(px.x, s.x, 1e-2);
  EXPECT_NEAR(px.y, 1920 - s.y, 1e-2);
}

}  // namespace
}  // namespace glint
