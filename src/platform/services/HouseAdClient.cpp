#include "platform/services/HouseAdClient.h"

namespace glint {

void HouseAdClient::LoadAd(const AdRequest&, const std::string& adUnitId) {
  ++loadRequests_;
  adUnitId_ = adUnitId;
  // A load asked for during a showing waits for the showing to end (the client reloads
  // from its close handler, before the showing is over on its side).
  if (state_ == State::Showing) {
    reloadAfterShow_ = true;
    return;
  }
  state_ = State::Loading;
  remaining_ = settings_.loadSeconds;
}

void HouseAdClient::Show() {
  if (state_ != State::Loaded) return;
  state_ = State::Showing;
  remaining_ = settings_.videoSeconds;
  OnShowStarted.Invoke();
}

void HouseAdClient::CloseEarly() {
  if (state_ == State::Showing) Close(false);
}

void HouseAdClient::Close(bool rewarded) {
  state_ = State::Idle;
  remaining_ = 0;
  if (rewarded) OnAdRewarded.Invoke(AdReward{"credits", 1});
  OnAdClosed.Invoke();
  if (reloadAfterShow_ && state_ == State::Idle) {
    reloadAfterShow_ = false;
    state_ = State::Loading;
    remaining_ = settings_.loadSeconds;
  }
}

void HouseAdClient::Advance(double seconds) {
  if (state_ != State::Loading && state_ != State::Showing) return;
  remaining_ -= seconds;
  if (remaining_ > 0) return;
  if (state_ == State::Showing) {
    Close(true);
    return;
  }
  if (settings_.fill) {
    state_ = State::Loaded;
    remaining_ = 0;
    OnAdLoaded.Invoke();
  } else {
    state_ = State::Idle;
    remaining_ = 0;
    OnAdFailedToLoad.Invoke("no fill");
  }
}

}  // namespace glint
