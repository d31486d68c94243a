#pragma once
// The desktop's advertising client: a house video of the game's own, with no network. A load
// answers after a short delay (loaded, or failed when fill is off); a showing lasts a few
// seconds of game time, pays its reward when it runs to the end and then reports closed. The
// player may close it early: closed, no reward. The screen that draws the video reads the
// showing state and the seconds left, and calls CloseEarly from its close control.
#include <string>

#include "platform/services/AdClient.h"

namespace glint {

struct HouseAdSettings {
  bool fill = true;            ///< false: every load fails ("no fill")
  double loadSeconds = 1.0;    ///< from a load request to its answer
  double videoSeconds = 5.0;   ///< length of one showing
};

class HouseAdClient final : public AdClient, public RewardedVideoAd {
 public:
  explicit HouseAdClient(HouseAdSettings settings = {}) : settings_(settings) {}

  // ---- AdClient ----
  void Initialize(const std::string& appId) override { appId_ = appId; }
  RewardedVideoAd& RewardBasedVideo() override { return *this; }
  void Advance(double seconds) override;

  // ---- RewardedVideoAd ----
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override;

  // ---- what the house video screen reads and calls ----
  bool showing() const { return state_ == State::Showing; }
  /// Seconds of the showing still to play (0 when not showing).
  double secondsLeft() const { return state_ == State::Showing ? remaining_ : 0; }
  double videoSeconds() const { return settings_.videoSeconds; }
  /// The player closed the video before its end: closed, without a reward.
  void CloseEarly();
  /// Raised when a showing starts, so a screen can come up over the game.
  MulticastAction<> OnShowStarted;

  const std::string& appId() const { return appId_; }
  const std::string& lastAdUnitId() const { return adUnitId_; }
  int loadRequests() const { return loadRequests_; }

 private:
  enum class State { Idle, Loading, Loaded, Showing };
  void Close(bool rewarded);

  HouseAdSettings settings_;
  State state_ = State::Idle;
  double remaining_ = 0;
  std::string appId_;
  std::string adUnitId_;
  int loadRequests_ = 0;
  bool reloadAfterShow_ = false;
};

}  // namespace glint
