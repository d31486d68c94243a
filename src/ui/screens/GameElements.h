#pragma once
// The heads-up display of a run: the score block, which enters from the left, and the pause
// button block, which enters from the right. The pause icon tells whether the run is paused.
#include "ui/screens/BaseMenuElements.h"

namespace glint {

class Image;
class Text;
struct Sprite;

class GameElements : public ComponentT<GameElements, BaseMenuElements> {
 public:
  /// Slide of both blocks, seconds.
  static constexpr float kSlideTime = 0.6f;

  RectTransform* scoreContainer = nullptr;
  Text* scoreText = nullptr;
  RectTransform* pauseContainer = nullptr;
  Image* pauseImage = nullptr;
  /// 0: while the run goes on, 1: while it is paused.
  Sprite* pauseSprites[2] = {nullptr, nullptr};

  /// Shows the paused icon (true) or the running one.
  void SetPaused(bool paused);
  /// A show waits `delay` s (a hide before then cancels it); `finishEvent` is not called.
  void Toggle(bool show, bool animated, float delay, Action finishEvent) override;

  void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace glint
