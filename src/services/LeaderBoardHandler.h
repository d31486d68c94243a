#pragma once
// Drives the leaderboard plug-in: silent sign-in at start, score submission after every
// finished run, showing the board from the main menu. Nothing comes back to the game.
#include <cstdint>

#include "platform/services/LeaderboardPlugin.h"

namespace glint {

class LeaderBoardHandler {
 public:
  static LeaderBoardHandler& Instance();
  static void ResetInstance();

  /// Takes the platform's plug-in and signs the player in silently. Called once at start.
  void Initialize();
  void TryShowLeaderboard();
  void ReportScore(std::int32_t score);

  /// The plug-in object; null before Initialize or where the platform has none, and then
  /// every call is dropped.
  LeaderboardPlugin* leaderBoardObj = nullptr;
};

}  // namespace glint
