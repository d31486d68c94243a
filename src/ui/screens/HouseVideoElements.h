#pragma once
// The house video: the desktop's rewarded advert, full screen over everything while it plays.
// It is drawn by the engine from the game's own art: the creature inching up the shaft past
// saws that slide in and out from the walls, with a countdown to the reward and a bar of the
// time gone. The screen comes on when a showing starts and goes when the video closes; its
// close control ends the video early, without the reward.
#include <vector>

#include "platform/core/MulticastAction.h"
#include "ui/screens/BaseMenuElements.h"

namespace glint {

class HouseAdClient;
class Image;
class Text;

class HouseVideoElements : public ComponentT<HouseVideoElements, BaseMenuElements> {
 public:
  // ---- the motion (canvas units and seconds) ----
  /// One step of the creature: the head stretches up for half of it, the tail follows.
  static constexpr float kStepTime = 1.2f;
  /// How far one step climbs; the shaft scrolls down by as much per step.
  static constexpr float kStepHeight = 300;
  /// The band's length when the creature is gathered up.
  static constexpr float kGatheredLength = 60;
  /// Where the tail rests on screen, from the centre.
  static constexpr float kTailRestY = -460;
  /// The saws: spacing along the shaft, how far from the middle they rest, how far they
  /// slide in and out, how fast, and how fast they spin (degrees a second).
  static constexpr float kSawSpacing = 640;
  static constexpr float kSawRestX = 300;
  static constexpr float kSawSlide = 95;
  static constexpr float kSawSlideSpeed = 2.6f;
  static constexpr float kSawSpin = -300;
  /// The bricks scroll slower than the shaft, so the wall reads as further away.
  static constexpr float kBrickParallax = 0.5f;
  static constexpr float kBrickSpacing = 380;
  /// The stretch of shaft the saws and bricks wrap around in (taller than any screen).
  static constexpr float kWrapHeight = 2560;
  static constexpr float kMinLabelFont = 28;

  // ---- scene-configured ----
  RectTransform* head = nullptr;
  RectTransform* band = nullptr;
  RectTransform* tail = nullptr;
  std::vector<RectTransform*> saws;
  std::vector<RectTransform*> bricks;
  Text* titleText = nullptr;
  Text* countdownText = nullptr;
  Text* closeText = nullptr;
  /// Filled horizontally with the share of the video already played.
  Image* progressImage = nullptr;

  /// The video this screen plays: it comes on with each showing and goes with the close.
  void Bind(HouseAdClient* video);
  HouseAdClient* video() const { return video_; }
  /// The close control: ends the showing at once, without the reward.
  void CloseClicked();
  /// The whole number of seconds the countdown shows now (0 when not playing).
  int countdownSeconds() const { return shownSeconds_; }

  /// At once, without animation: a video is on the screen or it is not.
  void Toggle(bool show, bool animated, float delay, Action finishEvent) override;

  void Awake() override;
  void Update() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  /// Places the art for `t` seconds into the video and writes the countdown.
  void Pose(float t);

  HouseAdClient* video_ = nullptr;
  Subscription started_;
  Subscription closed_;
  int shownSeconds_ = -1;
};

}  // namespace glint
