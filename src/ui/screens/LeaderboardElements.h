#pragma once
// The leaderboard screen: a pop-up with a board's rows, best first (rank, name, score), a line
// saying which board it shows (the online board, or the scores kept on this device, and why),
// the player's own row marked, or a line saying there are no scores yet. On the online board
// the top rows come first and, when the player's own row is further down, a gap and the rows
// around it. The local or online leaderboard shows it when the board is asked for; its close
// control and the back key close it.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/services/BoardTable.h"
#include "ui/screens/PopUpBaseElement.h"

namespace glint {

class LocalLeaderboard;
class OnlineLeaderboard;
class RectTransform;
class Text;

class LeaderboardElements : public ComponentT<LeaderboardElements, PopUpBaseElement> {
 public:
  static constexpr float kMinLabelFont = 30;
  /// Shown between the top rows and the rows around the player's own.
  static constexpr const char* kGapText = "...";

  // ---- scene-configured ----
  Text* titleText = nullptr;
  /// Says which board the rows come from.
  Text* sourceText = nullptr;
  /// Shown instead of the rows while the board is empty.
  Text* emptyText = nullptr;
  /// One set per row slot, top slot first; slots beyond the rows are left blank.
  std::vector<Text*> rankTexts;
  std::vector<Text*> nameTexts;
  std::vector<Text*> scoreTexts;
  /// The mark behind the player's own row, moved to it (hidden when no row is theirs).
  RectTransform* ownRowMark = nullptr;
  Color rowColor{1, 1, 1, 1};
  Color ownRowColor{1, 1, 1, 1};

  /// Makes this screen the one the boards show themselves on (until this screen goes).
  void Bind(LocalLeaderboard* board, OnlineLeaderboard* online = nullptr);
  /// Fills the rows with the local board's `scores` (highest first) and slides the board in.
  void ShowScores(const std::vector<int>& scores);
  /// Fills the rows with `table`; slides the board in when `open`, else only refreshes it
  /// while it shows.
  void ShowTable(const BoardTable& table, bool open = true);
  /// Slides the board out; bound to the close control and the back key.
  void Close();

  /// What the source line says for `table`: the key of its string.
  static const char* SourceKey(const BoardTable& table);

  void Awake() override;
  void OnDestroy() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  void FillRow(std::size_t slot, const BoardRow* row, bool gap);

  LocalLeaderboard* board_ = nullptr;
  OnlineLeaderboard* online_ = nullptr;
};

}  // namespace glint
