#pragma once
// What the screens ask of the outside world, answered by the services: the score report, the
// rewarded video and its one listener, the leaderboard and the share event go to the services
// manager (and analytics); sharing a screenshot and the "like" page go to the share handler.
// It sits on the services' object; the scene hands it to the UI controller.
#include "platform/core/Component.h"
#include "ui/UiServices.h"

namespace glint {

class ServicesManager;
class ShareHandler;

class UiServicesLink : public ComponentT<UiServicesLink>, public UiServices, public UiSharing {
 public:
  // ---- scene-configured (either may be missing: what it serves then does nothing) ----
  ServicesManager* services = nullptr;
  ShareHandler* shareHandler = nullptr;

  // ---- UiServices ----
  void ReportScore(int score) override;
  bool ShowVideoAds() override;
  void SetVideoAdEventListener(std::function<void(bool)> listener) override;
  void RemoveVideoAdEventListener() override;
  void TryShowLeaderboard() override;
  void LogShareEvent() override;

  // ---- UiSharing ----
  void ScreenshotEncodeAndShare(float score) override;
  void LikeApp() override;

  void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace glint
