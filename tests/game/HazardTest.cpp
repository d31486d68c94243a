// The rising lava: where it starts when shown, how fast it rises, how it holds while paused,
// and that touching it is an obstacle contact. The waits that show and hide it belong to the
// game controller and are tested with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/colliders/Collider2D.h"
#include "platform/colliders/TriggerSystem.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "player/PlayerController2D.h"
#include "scene/BackgroundTemplates.h"
#include "session/BottomHazard.h"

namespace glint {
namespace {

constexpr double kFrame = GameClock::kFixedStep;

class ContactLog : public ComponentT<ContactLog> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override { log->push_back(other.gameObject().name()); }
};

struct HazardTest : ::testing::Test {
  std::vector<std::string> contacts;  // outlives the scene, whose teardown may still report
  Scene scene;
  TriggerSystem triggers{scene};
  Resources resources{GLINT_TEST_ASSET_DIR, nullptr, nullptr};
  GameObject* bottomLeft = nullptr;
  BottomHazard* hazard = nullptr;

  void SetUp() override {
    bottomLeft = scene.CreateObject("BottomLeft");
    bottomLeft->SetPosition({-9, -16, 0});
    hazard = BuildBottomHazard(scene, resources, nullptr);
    ASSERT_NE(hazard, nullptr);
    hazard->bottomLeftTrans = bottomLeft;
    hazard->gameObject().SetPosition({0.5f, 40, 3});
  }
  GameObject& object() { return hazard->gameObject(); }
  float Height() { return object().position().y; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
  }
};

TEST_F(HazardTest, TemplateIsHiddenOnTheObstacleLayerWithATriggerUnderItsSurface) {
  EXPECT_FALSE(object().activeSelf()) << "hidden until the rest wait runs out";
  EXPECT_EQ(object().layer(), PlayerController2D::LAYER_OBSTACLE);
  EXPECT_FLOAT_EQ(hazard->movementSpeed, 2.0f);
  auto* box = object().GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  const float top = box->offset.y + box->size.y / 2;
  EXPECT_LE(top, 0.0f) << "nothing above the surface line kills";
  EXPECT_GT(top, -0.5f) << "the surface itself kills";
  EXPECT_GT(box->size.y, 32.0f) << "deep enough to fill a view below a risen surface";
}

TEST_F(HazardTest, ShownItStartsAtTheViewsBottomEdgeAndRisesTwoUnitsPerSecond) {
  object().SetActive(true);
  EXPECT_FLOAT_EQ(Height(), -16.0f);
  EXPECT_FLOAT_EQ(object().position().x, 0.5f) << "keeps its own x";
  EXPECT_FLOAT_EQ(object().position().z, 3.0f) << "keeps its own z";
  Frames(50);  // one second
  EXPECT_NEAR(Height(), -14.0f, 1e-3);
  Frames(100);
  EXPECT_NEAR(Height(), -10.0f, 1e-3);
}

TEST_F(HazardTest, RiseFollowsFrameTimeAndTheConfiguredSpeed) {
  hazard->movementSpeed = 3;
  object().SetActive(true);
  for (int i = 0; i < 10; ++i) scene.RunFrame(0.05);  // frames longer than a physics step
  EXPECT_NEAR(Height(), -16.0f + 3 * 0.5f, 1e-3);
}

TEST_F(HazardTest, PausedItHoldsItsHeightAndRisesOnFromThereWhenResumed) {
  object().SetActive(true);
  Frames(50);
  hazard->SetIsPaused(true);
  const float held = Height();
  Frames(100);
  EXPECT_FLOAT_EQ(Height(), held);
  hazard->SetIsPaused(false);
  Frames(25);
  EXPECT_NEAR(Height(), held + 1.0f, 1e-3);
}

TEST_F(HazardTest, ShownAgainItRestartsFromWhereTheViewNowIs) {
  object().SetActive(true);
  Frames(50);
  object().SetActive(false);
  const float hidden = Height();
  Frames(50);
  EXPECT_FLOAT_EQ(Height(), hidden) << "a hidden hazard does not move";
  bottomLeft->SetPosition({-9, 30, 0});  // the camera climbed meanwhile
  object().SetActive(true);
  EXPECT_FLOAT_EQ(Height(), 30.0f);
  Frames(50);
  EXPECT_NEAR(Height(), 32.0f, 1e-3);
}

TEST_F(HazardTest, WithoutAMarkerItStartsAtTheMainCamerasBottomEdge) {
  GameObject* cam = scene.CreateObject("Camera");
  cam->SetPosition({0, 100, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 12;
  hazard->bottomLeftTrans = nullptr;
  object().SetActive(true);
  EXPECT_NEAR(Height(), 88.0f, 1e-4);
}

TEST_F(HazardTest, TheRisingSurfaceReachesACreatureAboveItAsAnObstacleContact) {
  GameObject* creature = scene.CreateObject("Creature");
  creature->SetActive(false);
  creature->SetLayer(PlayerController2D::LAYER_PLAYER);
  creature->SetPosition({2, -13, 0});  // 3 units above the bottom edge
  creature->AddComponent<CircleCollider2D>()->radius = 0.5f;
  creature->AddComponent<ContactLog>()->log = &contacts;
  creature->SetActive(true);
  object().SetActive(true);
  Frames(40);  // 0.8 s: the surface is 1.6 units up, the creature's foot 2.5
  EXPECT_TRUE(contacts.empty());
  Frames(40);  // 1.6 s: 3.2 units up, past the foot
  EXPECT_EQ(contacts, std::vector<std::string>{"BottomHazard"});
}

}  // namespace
}  // namespace glint
