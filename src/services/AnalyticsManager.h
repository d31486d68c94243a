#pragma once
// Named events for the analytics logger. Every operation does nothing until a logger is
// turned on (`initialized`); a shipped build turns none on, so nothing is sent. The desktop
// turns its JSON-lines logger on with --analytics.
#include <cstdint>
#include <string>

#include "platform/services/AnalyticsLogger.h"

namespace glint {

class AnalyticsManager {
 public:
  static AnalyticsManager& Instance();
  /// Drops the manager (tests); the next Instance() is a fresh one, not initialised.
  static void ResetInstance();

  /// Kept for the logger's own set-up; it does nothing.
  void Init() {}
  /// Turns logging on through `logger` (null turns it off again). Not kept by the manager.
  void EnableLogger(AnalyticsLogger* logger) {
    logger_ = logger;
    initialized = logger != nullptr;
  }

  /// An event of that name without parameters ("app_open", "like_app").
  void LogEvent(const std::string& name);
  /// The logger's level-end event with "score".
  void LogScoreEvent(std::int32_t score);
  /// The logger's share event.
  void LogShareEvent();
  /// The logger's spend-virtual-currency event with "theme" and "price".
  void LogVirtualPurchaseEvent(std::int32_t amount, const std::string& themeName);

  bool initialized = false;

 private:
  AnalyticsLogger* logger_ = nullptr;
};

}  // namespace glint
