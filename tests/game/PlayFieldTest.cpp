// The play field on a window of any shape: where its corners are for each shape, what a
// change of shape moves (the markers, the pause control, the rock beyond the walls) and what
// it must not (anything in play), in a run and between runs.
#include <cmath>
#include <map>

#include "SessionTestScene.h"
#include "platform/ui/RectTransform.h"
#include "background/CaveSides.h"
#include "session/PlayField.h"

namespace glint {
namespace {

constexpr float kEps = 1e-3f;

struct Shape {
  Vec2i pixels;
  float fieldHalfWidth;  // expected
  const char* name;
};

// The camera fit of the game (an 18 x 32 main area, pinned to the bottom, centred across).
struct FittedCamera {
  Scene scene;
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
  CameraFit* fit = nullptr;

  FittedCamera() {
    Scene::SetCurrent(&scene);
    GameObject* root = scene.CreateObject("Root");
    root->SetActive(false);
    rig = scene.CreateObject("Rig", root);
    rig->SetLocalPosition({0, 10, 0});
    camera = rig->AddComponent<Camera>();
    fit = rig->AddComponent<CameraFit>();
    fit->_verticalSnapMode = CameraFit::VecticalSnapMode::Bottom;
    root->SetActive(true);
  }
  void Fit(Vec2i pixels) {
    camera->SetPixelSize(pixels);
    fit->ChangeViewForCamera();
  }
};

TEST(PlayField, CornersForEveryShapeKeepThePhoneFieldWholeAndCentred) {
  const Shape shapes[] = {
      {{1080, 1920}, 9, "9:16 phone: the whole view"},
      {{1080, 2520}, 9, "9:21 phone, taller: the whole view"},
      {{540, 960}, 9, "the default window"},
      {{400, 900}, 9, "a tall window"},
      {{1536, 2048}, 12, "3:4 tablet: the whole view, the widest field"},
      {{1600, 2560}, 10, "10:16 tablet"},
      {{1920, 1080}, 12, "landscape: the tablet's field, centred"},
      {{1200, 700}, 12, "a small landscape window"},
      {{8192, 64}, 12, "a strip"},
  };
  FittedCamera f;
  for (const Shape& s : shapes) {
    f.Fit(s.pixels);
    const Vec3 viewBottomLeft = f.camera->ViewportToWorldPoint({0, 0, 0});
    const Vec3 viewTopRight = f.camera->ViewportToWorldPoint({1, 1, 0});
    const PlayFieldCorners field = PlayFieldFor(*f.camera, GameController::kDefaultFieldMaxHalfWidth);
    EXPECT_NEAR(field.bottomLeft.x, -s.fieldHalfWidth, kEps) << s.name;
    EXPECT_NEAR(field.topRight.x, s.fieldHalfWidth, kEps) << s.name;
    EXPECT_FLOAT_EQ(field.bottomLeft.y, viewBottomLeft.y) << s.name;
    EXPECT_FLOAT_EQ(field.topRight.y, viewTopRight.y) << s.name;
    // The main area (18 x 32 from the bottom edge) always lies inside the field.
    EXPECT_LE(field.bottomLeft.x, -9 + kEps) << s.name;
    EXPECT_GE(field.topRight.y - field.bottomLeft.y, 32 - kEps) << s.name;
    EXPECT_GE(field.bottomLeft.x, viewBottomLeft.x - kEps) << s.name << ": the field never leaves the view";
  }
}

TEST(PlayField, ViewShapeChangesWithEveryRefitThatMovesTheCorners) {
  FittedCamera f;
  f.Fit({1080, 1920});
  const ViewShape phone = ViewShapeOf(*f.camera);
  f.Fit({1080, 1920});
  EXPECT_EQ(ViewShapeOf(*f.camera), phone) << "the same fit is the same shape";
  f.Fit({1920, 1080});
  EXPECT_NE(ViewShapeOf(*f.camera), phone);
  f.Fit({2160, 3840});  // the same proportions, more pixels: same corners, still noticed
  EXPECT_NE(ViewShapeOf(*f.camera), phone);
}

class SessionViewTest : public SessionScene {
 protected:
  // The display's pause button, once the display is in on a screen of `size`, stands just
  // inside the play field's right wall.
  void ExpectPauseByTheRightWall(Vec2i size) {
    for (int i = 0; i < 90; ++i) {
      scene.input().BeginFrame(false, {1, 1}, false, size);
      scene.RunFrame(GameClock::kFixedStep);
    }
    GameObject* pause = scene.Find("PauseButton");
    ASSERT_NE(pause, nullptr);
    Vec2 corners[4];
    pause->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const float wall = camera->WorldToScreenPoint(topRight->position()).x;
    EXPECT_LE(corners[2].x, wall + 1);
    EXPECT_GT(corners[2].x, wall - 0.1f * static_cast<float>(size.x));
  }
  float ViewTop() const { return camera->ViewportToWorldPoint({1, 1, 0}).y; }
  float GroupBottom(ObstacleProperties* g) const { return g->gameObject().position().y - g->ObstacleHeight() / 2; }
  TestGroup* LastGroup() const {
    for (auto it = gc->spawnedObstacles.rbegin(); it != gc->spawnedObstacles.rend(); ++it)
      if (auto* g = dynamic_cast<TestGroup*>(*it)) return g;
    return nullptr;
  }
  /// Climbs until a group is spawned that was not there before.
  TestGroup* ClimbToNextGroup() {
    TestGroup* before = LastGroup();
    for (int i = 0; i < 600 && LastGroup() == before; ++i) Frame(true);
    return LastGroup() == before ? nullptr : LastGroup();
  }
};

TEST_F(SessionViewTest, WiderWindowMidRunMovesTheMarkersButNothingInPlay) {
  Build();
  gc->RestartGame();
  RunSeconds(1.5f, true);
  ASSERT_GE(gc->spawnedObstacles.size(), 2u);
  std::map<ObstacleProperties*, Vec3> placed;
  for (auto* g : gc->spawnedObstacles) placed[g] = g->gameObject().position();
  std::map<CreditProperties*, Vec3> credits;
  for (auto* c : gc->spawnedCredits) credits[c] = c->gameObject().position();
  const float head = HeadY();

  camera->SetPixelSize({1920, 1080});
  Frame();  // the fit follows in Update, the markers late in the same frame
  EXPECT_NEAR(bottomLeft->position().x, -12, kEps);
  EXPECT_NEAR(topRight->position().x, 12, kEps);
  EXPECT_NEAR(topRight->position().y, ViewTop(), kEps);
  for (auto& [group, at] : placed) EXPECT_EQ(group->gameObject().position(), at) << "groups in play stay";
  for (auto& [credit, at] : credits) EXPECT_EQ(credit->gameObject().position(), at);
  EXPECT_FLOAT_EQ(HeadY(), head);
  EXPECT_FALSE(gc->GameOver());
  // The pause control moved with the field's corner, to stay by the right wall.
  ExpectPauseByTheRightWall({1920, 1080});

  TestGroup* next = ClimbToNextGroup();
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->setupBottomLeft.x, -12, kEps) << "new groups are laid out on the new field";
  EXPECT_NEAR(next->setupTopRight.x, 12, kEps);
}

TEST_F(SessionViewTest, TallerWindowMidRunDoesNotFillTheUncoveredBandInsideTheView) {
  Build();
  gc->RestartGame();
  RunSeconds(1.0f, true);
  const std::size_t before = gc->spawnedObstacles.size();
  camera->SetPixelSize({1080, 2700});
  const float oldTop = topRight->position().y;
  Frame();
  const float top = topRight->position().y;
  ASSERT_GT(top, oldTop + 10) << "the view grew upward";
  EXPECT_NEAR(top, ViewTop(), kEps);
  EXPECT_GE(gc->lastHeight, top - kEps);
  // Whatever is spawned from now on starts at or above the top edge of the new view.
  for (int i = 0; i < 30; ++i) Frame(true);
  ASSERT_GT(gc->spawnedObstacles.size(), before);
  for (std::size_t i = before; i < gc->spawnedObstacles.size(); ++i)
    EXPECT_GE(GroupBottom(gc->spawnedObstacles[i]), top - kEps) << "item " << i << " popped up inside the view";
}

TEST_F(SessionViewTest, ResizeBetweenRunsIsFollowedAtOnceAndTheNextRunStartsOnTheNewField) {
  Build();
  ASSERT_TRUE(gc->GameOver());
  camera->SetPixelSize({1200, 700});
  Frame();
  EXPECT_NEAR(bottomLeft->position().x, -12, kEps);
  EXPECT_NEAR(topRight->position().x, 12, kEps);
  gc->RestartGame();
  EXPECT_FLOAT_EQ(gc->lastHeight, topRight->position().y) << "the first group waits just above the view";
  Frame();
  TestGroup* first = LastGroup();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->setupBottomLeft.x, -12, kEps);
  EXPECT_NEAR(first->setupTopRight.x, 12, kEps);
  EXPECT_NEAR(first->setupTopRight.y, ViewTop(), kEps);

  // And back to a phone's shape: the field is the whole view again.
  camera->SetPixelSize({1080, 1920});
  Frame();
  EXPECT_NEAR(bottomLeft->position().x, -9, kEps);
  EXPECT_NEAR(topRight->position().x, 9, kEps);
  gc->RestartGame();
  ExpectPauseByTheRightWall({1080, 1920});
}

// The rock panels beyond the walls, on a camera fitted as the game's.
struct CaveSidesTest : ::testing::Test {
  FittedCamera f;
  Sprite rock;
  GameObject* bottomLeft = nullptr;
  GameObject* topRight = nullptr;
  CaveSides* sides = nullptr;

  void SetUp() override {
    rock.rect = {0, 0, 200, 300};  // 2 x 3 world units, drawn at scale 2: 4 x 6 tiles
    rock.pixelsPerUnit = 100;
    bottomLeft = f.scene.CreateObject("BottomLeft", f.rig);
    topRight = f.scene.CreateObject("TopRight", f.rig);
    GameObject* holder = f.scene.CreateObject("CaveSides");
    sides = holder->AddComponent<CaveSides>();
    sides->bottomLeftTrans = bottomLeft;
    sides->topRightTrans = topRight;
    auto panel = [&](const char* name) {
      GameObject* o = f.scene.CreateObject(name, holder);
      o->SetLocalScale({2, 2, 1});
      auto* sr = o->AddComponent<SpriteRenderer>();
      sr->sprite = &rock;
      sr->drawMode = SpriteDrawMode::Tiled;
      return sr;
    };
    sides->leftSide = panel("Left");
    sides->rightSide = panel("Right");
  }
  void Shape(Vec2i pixels) {
    f.Fit(pixels);
    const PlayFieldCorners field = PlayFieldFor(*f.camera, GameController::kDefaultFieldMaxHalfWidth);
    bottomLeft->SetPosition({field.bottomLeft.x, field.bottomLeft.y, 0});
    topRight->SetPosition({field.topRight.x, field.topRight.y, 0});
    sides->Refit();
  }
};

TEST_F(CaveSidesTest, NoPanelsWhereTheFieldIsTheWholeView) {
  for (Vec2i pixels : {Vec2i{1080, 1920}, Vec2i{400, 900}, Vec2i{1536, 2048}}) {
    Shape(pixels);
    EXPECT_FALSE(sides->leftSide->enabled()) << pixels.x << "x" << pixels.y;
    EXPECT_FALSE(sides->rightSide->enabled()) << pixels.x << "x" << pixels.y;
  }
}

TEST_F(CaveSidesTest, PanelsCoverTheViewBeyondEachWallInWholeWorldAnchoredTiles) {
  Shape({1920, 1080});
  const Vec3 viewBottomLeft = f.camera->ViewportToWorldPoint({0, 0, 0});
  const Vec3 viewTopRight = f.camera->ViewportToWorldPoint({1, 1, 0});
  ASSERT_TRUE(sides->leftSide->enabled());
  ASSERT_TRUE(sides->rightSide->enabled());
  const Rect left = sides->leftSide->bounds();
  const Rect right = sides->rightSide->bounds();
  EXPECT_NEAR(left.x + left.width, -12, kEps) << "the left rock ends at the left wall";
  EXPECT_LE(left.x, viewBottomLeft.x);
  EXPECT_NEAR(right.x, 12, kEps) << "the right rock starts at the right wall";
  EXPECT_GE(right.x + right.width, viewTopRight.x);
  for (const Rect& r : {left, right}) {
    EXPECT_LE(r.y, viewBottomLeft.y);
    EXPECT_GE(r.y + r.height, viewTopRight.y);
    EXPECT_NEAR(std::fmod(r.width, 4.0f), 0, kEps) << "whole tiles across";
    EXPECT_NEAR(std::remainder(r.y, 6.0f), 0, kEps) << "the foot lies on the world's tile grid";
  }
  // The view climbs by less than a tile: the stone stays put in the world.
  f.rig->SetPosition(f.rig->position() + Vec3{0, 2.5f, 0});
  bottomLeft->SetPosition(bottomLeft->position() + Vec3{0, 2.5f, 0});
  topRight->SetPosition(topRight->position() + Vec3{0, 2.5f, 0});
  sides->Refit();
  const Rect climbed = sides->leftSide->bounds();
  EXPECT_NEAR(std::remainder(climbed.y, 6.0f), 0, kEps);
  EXPECT_GE(climbed.y + climbed.height, viewTopRight.y + 2.5f);

  Shape({1080, 1920});  // back to a phone: the panels go
  EXPECT_FALSE(sides->leftSide->enabled());
}

}  // namespace
}  // namespace glint
