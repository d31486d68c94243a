// A game controller's Start and its unplugging, as the game controller sees them through the
// input: Start pauses and resumes a run and does nothing elsewhere; an unplugged controller
// pauses a run the way a lost focus does.
#include "SessionTestScene.h"

namespace glint {
namespace {

class SessionControllerTest : public SessionScene {
 protected:
  /// One frame in which the controller's Start went down, or a controller was unplugged.
  void PressStart() { FrameWith(true, false); }
  void Unplug() { FrameWith(false, true); }
  void FrameWith(bool start, bool unplugged) {
    scene.input().BeginFrame(false, kFreeSpot, false, kScreen);
    scene.input().SetControls(start, unplugged, {});
    scene.RunFrame(kStep);
  }
  void StartRun() {
    gc->RestartGame();
    Frame();
    RunSeconds(1);
  }
  void Lose() {
    GameObject* block = scene.CreateObject("Block");
    block->SetLayer(PlayerController2D::LAYER_OBSTACLE);
    block->AddComponent<BoxCollider2D>()->size = {6, 0.5f};
    player->CheckCollision(block);
  }
};

TEST_F(SessionControllerTest, StartPausesAndResumesARun) {
  Build();
  StartRun();
  PressStart();
  EXPECT_TRUE(gc->IsPaused());
  EXPECT_TRUE(player->IsPaused());
  EXPECT_TRUE(hazard->IsPaused());
  EXPECT_TRUE(Showing("ResumeButton"));
  RunSeconds(0.5f);
  EXPECT_TRUE(gc->IsPaused()) << "the pause holds until Start again";
  PressStart();
  EXPECT_FALSE(gc->IsPaused());
  EXPECT_FALSE(player->IsPaused());
  EXPECT_FALSE(hazard->IsPaused());
  EXPECT_FALSE(Showing("ResumeButton"));
}

TEST_F(SessionControllerTest, StartOnTheMenusAndAfterALossDoesNothing) {
  Build();
  PressStart();
  EXPECT_FALSE(scene.input().QuitRequested()) << "Start is not the back key";
  EXPECT_TRUE(Showing("PlayButton"));
  EXPECT_FALSE(gc->IsPaused());
  StartRun();
  Lose();
  RunSeconds(1);
  ASSERT_TRUE(Showing("ContinueButton"));
  PressStart();
  EXPECT_TRUE(Showing("ContinueButton"));
  EXPECT_FALSE(gc->IsPaused());
}

TEST_F(SessionControllerTest, UnpluggingAControllerPausesARunAndNeverResumesIt) {
  Build();
  Unplug();
  EXPECT_FALSE(gc->IsPaused()) << "the menu has no run to pause";
  EXPECT_TRUE(Showing("PlayButton"));
  StartRun();
  Unplug();
  EXPECT_TRUE(gc->IsPaused());
  EXPECT_TRUE(Showing("ResumeButton"));
  Unplug();
  EXPECT_TRUE(gc->IsPaused()) << "a second controller going does not resume the run";
  PressStart();
  EXPECT_FALSE(gc->IsPaused());
}

}  // namespace
}  // namespace glint
