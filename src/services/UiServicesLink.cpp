/*
 * Passes the screens' requests on to the services manager or the share handler, testing the
 * pointer first so that a scene without one of them still runs; the share event alone goes
 * straight to the analytics singleton.
 */
#include "services/UiServicesLink.h"

#include <utility>

#include "services/AnalyticsManager.h"
#include "services/ServicesManager.h"
#include "services/ShareHandler.h"

namespace glint {

void UiServicesLink::ReportScore(int score) {
  if (services) services->ReportScore(score);
}

// A missing manager reads as false, the same as a manager that answers false.
bool UiServicesLink::ShowVideoAds() { return services && services->ShowVideoAds(); }

void UiServicesLink::SetVideoAdEventListener(std::function<void(bool)> listener) {
  if (services) services->SetVideoAdEventListener(std::move(listener));
}

void UiServicesLink::RemoveVideoAdEventListener() {
  if (services) services->RemoveVideoAdEventListener({});
}

void UiServicesLink::TryShowLeaderboard() {
  if (services) services->TryShowLeaderboard();
}

void UiServicesLink::LogShareEvent() { AnalyticsManager::Instance().LogShareEvent(); }

void UiServicesLink::ScreenshotEncodeAndShare(float score) {
  if (shareHandler) shareHandler->ScreenshotEncodeAndShare(score);
}

void UiServicesLink::LikeApp() {
  if (shareHandler) shareHandler->LikeApp();
}

void UiServicesLink::VisitReferences(ReferenceVisitor& visit) {
  visit(services);
  visit(shareHandler);
}

}  // namespace glint
