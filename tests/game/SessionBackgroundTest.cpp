// The walls and bricks behind the play field reach the top of the view at every frame, also
// while the camera rig is still easing up with the creature at rest: after a continue, after a
// loss, and when a tutorial pass starts over.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "SessionTestScene.h"
#include "background/BgLava.h"
#include "session/TutorialPoint.h"

namespace glint {
namespace {

class SessionBackgroundTest : public SessionScene {
 protected:
  /// The highest drawn edge of a lava column.
  float WallTop(int column) const {
    float top = -std::numeric_limits<float>::infinity();
    for (GameObject* tile : background->AddedLava(column)) {
      const BgLava* lava = tile->GetComponent<BgLava>();
      if (!lava || !lava->mainRenderer) continue;
      const Rect r = lava->mainRenderer->bounds();
      top = std::max(top, r.y + r.height);
    }
    return top;
  }

  /// Runs `seconds` of frames and counts those in which a wall stops short of the view's top
  /// or the brick rows have not been scattered up to it.
  int FramesShortOfTheTop(float seconds, const std::string& when) {
    int shortFrames = 0;
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frame();
      const float top = topRight->position().y;
      const bool wallsShort = WallTop(0) < top || WallTop(1) < top;
      const bool bricksShort = background->LastBrickAddedHeight() < top;
      if (wallsShort || bricksShort) {
        if (shortFrames == 0)
          ADD_FAILURE() << when << ": at " << Now() << " s the view's top is " << top << ", the walls reach "
                        << WallTop(0) << " and " << WallTop(1) << ", the brick rows "
                        << background->LastBrickAddedHeight();
        ++shortFrames;
      }
    }
    return shortFrames;
  }

  /// Holds the pointer until the game is over, putting a block just above the head once it
  /// has passed `height` (or a gate, with `untilGate`). The rig is still well behind the
  /// head then: a long climb keeps it trailing.
  void ClimbIntoABlock(float height, bool untilGate = false) {
    bool placed = false;
    for (int i = 0; i < 1000 && !gc->GameOver(); ++i) {
      if (!placed && HeadY() > height && (!untilGate || gc->Score() > 0)) {
        MakeBlock(HeadY() + 1);
        placed = true;
      }
      Frame(/*held=*/true);
    }
    ASSERT_TRUE(placed && gc->GameOver()) << "the climb reached the block";
  }
};

TEST_F(SessionBackgroundTest, AfterAContinueTheWallsReachTheTopWhileTheViewEasesUp) {
  Build();
  Tap("PlayButton");
  ClimbIntoABlock(0, /*untilGate=*/true);
  RunSeconds(1);
  ASSERT_TRUE(Showing("ContinueButton"));
  Tap("ContinueButton");
  ASSERT_FALSE(gc->GameOver());
  // The continue puts the rig at the gate's height, below where it rests over the creature.
  const float rigAfterContinue = rig->position().y;
  EXPECT_EQ(FramesShortOfTheTop(2, "after the continue"), 0);
  EXPECT_GT(rig->position().y, rigAfterContinue + kCameraAbove / 2) << "the view eased up meanwhile";
}

TEST_F(SessionBackgroundTest, AfterALossTheWallsReachTheTopOfTheViewStillCatchingUp) {
  Build();
  Tap("PlayButton");
  ClimbIntoABlock(20);
  const float rigAtLoss = rig->position().y;
  // The loss, the offer running out and the game-over menu.
  EXPECT_EQ(FramesShortOfTheTop(6, "after the loss"), 0);
  EXPECT_GT(rig->position().y, rigAtLoss + 1) << "the view went on easing up after the loss";
  EXPECT_TRUE(Showing("PlayButton")) << "the offer ran out: the game-over menu";
}

TEST_F(SessionBackgroundTest, WhenATutorialPassStartsOverTheWallsReachTheTop) {
  Build(/*tutorialSeen=*/false, /*realObstacles=*/true);
  RunSeconds(0.5f);
  // Two short stops, so that the passes come round quickly.
  gc->tutorialPoints.clear();
  for (float height : {4.0f, 8.0f}) {
    GameObject* o = scene.CreateObject("TestPoint" + std::to_string(height));
    o->SetPosition({0, height, 0});
    auto* point = o->AddComponent<TutorialPoint>();
    point->waitTime = 0.3f;
    gc->tutorialPoints.push_back(point);
  }
  Tap("PlayButton");
  ASSERT_TRUE(gc->isTutorial);
  // Two passes and the start of a third: each reset puts the rig back with the creature.
  EXPECT_EQ(FramesShortOfTheTop(8, "in the tutorial"), 0);
  EXPECT_TRUE(gc->isTutorial);
}

}  // namespace
}  // namespace glint
