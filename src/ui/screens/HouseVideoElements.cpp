#include "ui/screens/HouseVideoElements.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/services/HouseAdClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "ui/screens/ScreenTexts.h"

namespace glint {

namespace {
// Smooth start and stop of each half-step.
float Ease(float f) { return f * f * (3 - 2 * f); }
// `y` brought into [-half, half) of a stretch `height` long.
float Wrap(float y, float height) { return y - height * std::floor(y / height + 0.5f); }
}  // namespace

void HouseVideoElements::Bind(HouseAdClient* video) {
  video_ = video;
  started_.Reset();
  closed_.Reset();
  if (!video_) return;
  started_ = video_->OnShowStarted.Add([this] { Toggle(true, false, 0, nullptr); });
  closed_ = video_->OnAdClosed.Add([this] { Toggle(false, false, 0, nullptr); });
}

void HouseVideoElements::CloseClicked() {
  if (video_) video_->CloseEarly();
}

void HouseVideoElements::Awake() {
  SetLocalizedText(titleText, "video_title", kMinLabelFont);
  SetLocalizedText(closeText, "video_close", kMinLabelFont);
}

void HouseVideoElements::Toggle(bool show, bool /*animated*/, float /*delay*/, Action finishEvent) {
  SetShowing(show);
  CheckClearAnimations();
  shownSeconds_ = -1;
  gameObject().SetActive(show);
  if (show) Pose(0);
  if (finishEvent) finishEvent();
  ToggleAction(show);
}

void HouseVideoElements::Update() {
  if (!video_ || !video_->showing()) return;
  Pose(static_cast<float>(video_->videoSeconds() - video_->secondsLeft()));
}

void HouseVideoElements::Pose(float t) {
  // The creature: the head stretches up through the first half of a step, the tail follows
  // through the second, while the shaft scrolls down evenly, so it inches up past the saws.
  const float steps = t / kStepTime;
  const float whole = std::floor(steps);
  const float part = steps - whole;
  const float scroll = steps * kStepHeight;
  const float headClimb = (whole + Ease(std::min(part * 2, 1.0f))) * kStepHeight;
  const float tailClimb = (whole + Ease(std::max(part * 2 - 1, 0.0f))) * kStepHeight;
  const float tailY = kTailRestY + tailClimb - scroll;
  const float headY = kTailRestY + kGatheredLength + headClimb - scroll;
  if (tail) tail->SetAnchoredPosition({0, tailY});
  if (head) head->SetAnchoredPosition({0, headY});
  if (band) {
    band->SetAnchoredPosition({0, (tailY + headY) / 2});
    band->SetSizeDelta({band->sizeDelta().x, headY - tailY});
  }

  // Saws on alternate walls, each sliding in and out on its own beat and spinning.
  for (std::size_t i = 0; i < saws.size(); ++i) {
    if (!saws[i]) continue;
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float beat = std::sin(t * kSawSlideSpeed + static_cast<float>(i) * 1.7f);
    const float y = Wrap(static_cast<float>(i) * kSawSpacing - scroll + kSawSpacing / 2, kWrapHeight);
    saws[i]->SetAnchoredPosition({side * (kSawRestX - kSawSlide * beat), y});
    saws[i]->gameObject().SetLocalRotation(side * kSawSpin * t);
  }
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    if (!bricks[i]) continue;
    const float y = Wrap(static_cast<float>(i) * kBrickSpacing - scroll * kBrickParallax, kWrapHeight);
    bricks[i]->SetAnchoredY(y);
  }

  // The countdown in whole seconds, rounded up: it reads 1 until the video ends.
  if (!video_) return;
  const double left = video_->showing() ? video_->secondsLeft() : 0;
  const int seconds = static_cast<int>(std::ceil(left));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    SetFittedText(countdownText,
                  LocalizationManager::Instance().GetLocalizedString("video_countdown", std::to_string(seconds)),
                  kMinLabelFont);
  }
  if (progressImage && video_->videoSeconds() > 0)
    progressImage->SetFillAmount(static_cast<float>(1 - left / video_->videoSeconds()));
}

void HouseVideoElements::VisitReferences(ReferenceVisitor& visit) {
  BaseMenuElements::VisitReferences(visit);
  visit(head);
  visit(band);
  visit(tail);
  visit(saws);
  visit(bricks);
  visit(titleText);
  visit(countdownText);
  visit(closeText);
  visit(progressImage);
}

}  // namespace glint
