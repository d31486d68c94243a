#pragma once
// The one facade through which the game and its menus reach outside services. It starts them
// when the game starts, turns the rewarded video's callbacks into one notification on the
// main thread (the video finished, paid or not), and forwards leaderboard and score reports.
// A scene singleton: it publishes itself as Instance() when it wakes.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/MulticastAction.h"
#include "platform/services/AdClient.h"

namespace glint {

class ServicesManager : public ComponentT<ServicesManager> {
 public:
  /// Settings key of the launch counter; it counts up to kOpensCounterLimit and stays there.
  static constexpr const char* kOpensCounter = "no_app_opens";
  static constexpr int kOpensCounterLimit = 3;
  static constexpr int kTargetFrameRate = 60;
  static constexpr const char* kAppOpenEvent = "app_open";

  static ServicesManager* Instance() { return instance_; }

  /// The single listener told when a rewarded video has finished; true when it paid.
  std::function<void(bool)> videoAdClosedEvent;

  /// Loads the rewarded video; the consent check calls it once consent is settled.
  void LoadAds();
  /// Makes `videoAdClosedAction` the listener, replacing any earlier one.
  void SetVideoAdEventListener(std::function<void(bool)> videoAdClosedAction);
  /// Clears the listener, whichever callback is passed.
  void RemoveVideoAdEventListener(const std::function<void(bool)>& videoAdClosedAction);
  /// Shows the rewarded video and returns true (the listener hears how it ended, at a
  /// later frame); false when none is ready, and then nothing else happens.
  bool ShowVideoAds();
  bool HasVideoAd() const;
  /// The advert's callbacks: they only set this showing's flags.
  void VideoAdRewarded(RewardedVideoAd* sender, const AdReward& reward);
  void VideoAdClosed(RewardedVideoAd* sender);
  void TryShowLeaderboard();
  /// A finished run: the score event for analytics, then the leaderboard submission.
  void ReportScore(std::int32_t score);
  /// Where the leaderboard may call back after a sign-in: shows the board.
  void OnPlayerSignedIn() { TryShowLeaderboard(); }

  bool hasVideoReward() const { return hasVideoReward_; }
  bool hasVideoClosed() const { return hasVideoClosed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine CheckVideoCoroutine();

  static inline ServicesManager* instance_ = nullptr;
  bool hasVideoReward_ = false;
  bool hasVideoClosed_ = false;
  Subscription closedSubscription_;
  Subscription rewardedSubscription_;
};

}  // namespace glint
