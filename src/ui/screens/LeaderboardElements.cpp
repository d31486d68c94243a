#include "ui/screens/LeaderboardElements.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/services/LeaderboardPlugin.h"
#include "platform/ui/Text.h"
#include "ui/screens/ScreenTexts.h"

namespace glint {

void LeaderboardElements::Bind(LocalLeaderboard* board) {
  if (board_ && board_ != board) board_->onShow = nullptr;
  board_ = board;
  if (board_) board_->onShow = [this](const std::vector<int>& scores) { ShowScores(scores); };
  closeAction = [this] { Close(); };
}

void LeaderboardElements::Awake() {
  PopUpBaseElement::Awake();
  SetLocalizedText(titleText, "leaderboard_title", kMinLabelFont);
  SetLocalizedText(emptyText, "leaderboard_empty", kMinLabelFont);
}

void LeaderboardElements::OnDestroy() {
  // The board outlives the scene: it must not call back into a screen that has gone.
  if (board_) board_->onShow = nullptr;
  board_ = nullptr;
}

void LeaderboardElements::ShowScores(const std::vector<int>& scores) {
  const std::size_t rows = std::min(rankTexts.size(), scoreTexts.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const bool filled = i < scores.size();
    if (rankTexts[i]) rankTexts[i]->SetText(filled ? std::to_string(i + 1) + "." : std::string());
    if (scoreTexts[i]) scoreTexts[i]->SetText(filled ? std::to_string(scores[i]) : std::string());
  }
  if (emptyText) emptyText->gameObject().SetActive(scores.empty());
  if (!IsShowing()) Toggle(true, true, 0, nullptr);
}

void LeaderboardElements::Close() {
  if (IsShowing()) Toggle(false, true, 0, nullptr);
}

void LeaderboardElements::VisitReferences(ReferenceVisitor& visit) {
  PopUpBaseElement::VisitReferences(visit);
  visit(titleText);
  visit(emptyText);
  visit(rankTexts);
  visit(scoreTexts);
}

}  // namespace glint
