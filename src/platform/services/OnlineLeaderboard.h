#pragma once
// The leaderboard of a game pointed at an online board: scores still go to the local board
// (shown when the online one cannot be reached), and the board screen shows the online board's
// top rows and the rows around the player. Runs themselves reach the online board with their
// recordings through the BoardClient, at each game over (see AppRun).
#include <functional>
#include <optional>

#include "platform/services/BoardClient.h"
#include "platform/services/BoardTable.h"
#include "platform/services/LeaderboardPlugin.h"

namespace glint {

class OnlineLeaderboard final : public LeaderboardPlugin {
 public:
  OnlineLeaderboard(LocalLeaderboard& local, BoardClient& client) : local_(local), client_(client) {}

  /// Signs in to the local board and starts the client (registration, the queued runs).
  void SignInSilently() override;
  void SubmitScore(int score) override { local_.SubmitScore(score); }
  /// Opens the screen at once with the last online table read this session, or the local
  /// board until the online one answers; then refreshes it with the online board's answer,
  /// or marks the local board as shown because the online one cannot be reached.
  void ShowLeaderboard() override;

  /// Called with the table to show; `open` is true when the board was asked for (the screen
  /// opens), false for a later refresh (a closed screen stays closed).
  std::function<void(const BoardTable& table, bool open)> onShow;

  /// The last online table read, if any.
  const std::optional<BoardTable>& lastOnline() const { return lastOnline_; }

 private:
  LocalLeaderboard& local_;
  BoardClient& client_;
  std::optional<BoardTable> lastOnline_;
};

}  // namespace glint
