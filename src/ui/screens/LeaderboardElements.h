#pragma once
// The desktop's leaderboard screen: a pop-up with the player's best scores, highest first,
// one row each (rank and score), or a line saying there are none yet. The local leaderboard
// shows it when the board is asked for; its close control and the back key close it.
#include <string>
#include <vector>

#include "ui/screens/PopUpBaseElement.h"

namespace glint {

class LocalLeaderboard;
class Text;

class LeaderboardElements : public ComponentT<LeaderboardElements, PopUpBaseElement> {
 public:
  static constexpr float kMinLabelFont = 30;

  // ---- scene-configured ----
  Text* titleText = nullptr;
  /// Shown instead of the rows while the board is empty.
  Text* emptyText = nullptr;
  /// One pair per row, top row first; rows beyond the scores are left blank.
  std::vector<Text*> rankTexts;
  std::vector<Text*> scoreTexts;

  /// Makes this screen the one the board shows itself on (until this screen goes).
  void Bind(LocalLeaderboard* board);
  /// Fills the rows with `scores` (highest first) and slides the board in.
  void ShowScores(const std::vector<int>& scores);
  /// Slides the board out; bound to the close control and the back key.
  void Close();

  void Awake() override;
  void OnDestroy() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  LocalLeaderboard* board_ = nullptr;
};

}  // namespace glint
