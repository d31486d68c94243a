#pragma once
// The one advert the game shows: a rewarded video, loaded ahead of time, shown on request,
// and loaded again as soon as one is closed. Only the services manager talks to it.
#include <functional>
#include <vector>

#include "platform/core/MulticastAction.h"
#include "platform/services/AdClient.h"

namespace glint {

class AdManager {
 public:
  static AdManager& Instance();
  static void ResetInstance();

  /// Initialises the platform's advertising client with the application's identifier.
  void Initialize();
  void LoadRewardVideo() { RequestRewardBasedVideo(); }
  /// Takes the client's rewarded-video object, subscribes the four handlers to it and loads
  /// a video. Every call adds another set of handlers, so the game calls it once a launch.
  void RequestRewardBasedVideo();
  /// A video is loaded and ready (false before the first request).
  bool HasVideo() const;
  bool CheckShowVideo() { return ShowVideo(); }
  /// Shows the loaded video and returns true; false when none is loaded.
  bool ShowVideo();

  /// The viewer earned the reward: sender, reward.
  MulticastAction<RewardedVideoAd*, const AdReward&> OnVideoAdRewarded;
  /// The video was closed (a new one is already loading): sender.
  MulticastAction<RewardedVideoAd*> OnVideoAdClosed;
  /// True when a video loaded, false when a load failed. Nobody in the game listens.
  std::function<void(bool)> OnVideoAdLoaded;

  /// The client's rewarded-video object; null before the first request.
  RewardedVideoAd* rewardBasedVideo = nullptr;

 private:
  void LoadVideo();
  std::vector<Subscription> handlers_;
};

}  // namespace glint
