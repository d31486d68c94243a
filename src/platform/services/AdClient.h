#pragma once
// The advertising service client, as the game sees it: initialised once with the
// application's identifier, it hands out one rewarded-video object per process, which loads
// a video for an advert unit, says whether one is loaded and shows it. Callbacks arrive on
// the main thread while the client is advanced (once per frame) and do no game work.
#include <string>

#include "platform/core/MulticastAction.h"

namespace glint {

/// An ad request. The game asks without targeting or extras, so it carries nothing yet.
struct AdRequest {};

/// What the viewer earned; the game does not read it.
struct AdReward {
  std::string type;
  double amount = 0;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;

  /// Starts loading a video; OnAdLoaded or OnAdFailedToLoad follows later. A load asked for
  /// while one is loading or loaded replaces it.
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded video (nothing loaded: nothing happens).
  virtual void Show() = 0;

  MulticastAction<const AdReward&> OnAdRewarded;
  MulticastAction<> OnAdClosed;
  MulticastAction<> OnAdLoaded;
  MulticastAction<const std::string&> OnAdFailedToLoad;  ///< why
};

class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual void Initialize(const std::string& appId) = 0;
  /// The process-wide rewarded-video object (the same one every time).
  virtual RewardedVideoAd& RewardBasedVideo() = 0;
  /// Moves the client's own time on by one frame's `seconds`; callbacks fire from here.
  virtual void Advance(double seconds) = 0;
};

}  // namespace glint
