#pragma once
// What the screens ask of the world outside the game: the score report, the rewarded video,
// the leaderboard, sharing and the "like" page. The services layer implements these; a build
// without it leaves the pointers null, and the controls bound to them do nothing.
#include <functional>

namespace glint {

/// The services manager's part of the interface.
class UiServices {
 public:
  virtual ~UiServices() = default;
  /// An analytics score event and a leaderboard submission.
  virtual void ReportScore(int score) = 0;
  /// True when a rewarded video starts.
  virtual bool ShowVideoAds() = 0;
  /// Makes `listener` the one listener, called once with whether the video rewarded.
  virtual void SetVideoAdEventListener(std::function<void(bool)> listener) = 0;
  /// Clears the listener, whichever it is.
  virtual void RemoveVideoAdEventListener() = 0;
  virtual void TryShowLeaderboard() = 0;
  /// The analytics share event.
  virtual void LogShareEvent() = 0;
};

/// Sharing a screenshot with the score, and the maker's page.
class UiSharing {
 public:
  virtual ~UiSharing() = default;
  virtual void ScreenshotEncodeAndShare(float score) = 0;
  virtual void LikeApp() = 0;
};

}  // namespace glint
