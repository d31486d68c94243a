#include "services/AnalyticsManager.h"

#include <memory>

namespace glint {

namespace {
std::unique_ptr<AnalyticsManager>& Slot() {
  static std::unique_ptr<AnalyticsManager> instance;
  return instance;
}
}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<AnalyticsManager>();
  return *Slot();
}

void AnalyticsManager::ResetInstance() { Slot().reset(); }

void AnalyticsManager::LogEvent(const std::string& name) {
  if (!initialized || !logger_) return;
  logger_->LogEvent(name, {});
}

void AnalyticsManager::LogScoreEvent(std::int32_t score) {
  if (!initialized || !logger_) return;
  logger_->LogEvent(AnalyticsLogger::kEventLevelEnd, {{"score", std::int64_t{score}}});
}

void AnalyticsManager::LogShareEvent() {
  if (!initialized || !logger_) return;
  logger_->LogEvent(AnalyticsLogger::kEventShare, {});
}

void AnalyticsManager::LogVirtualPurchaseEvent(std::int32_t amount, const std::string& themeName) {
  if (!initialized || !logger_) return;
  logger_->LogEvent(AnalyticsLogger::kEventSpendVirtualCurrency,
                    {{"theme", themeName}, {"price", std::int64_t{amount}}});
}

}  // namespace glint
