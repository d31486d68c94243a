#include "ui/screens/LeaderboardElements.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/services/LeaderboardPlugin.h"
#include "platform/services/OnlineLeaderboard.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "ui/screens/ScreenTexts.h"

namespace glint {

void LeaderboardElements::Bind(LocalLeaderboard* board, OnlineLeaderboard* online) {
  if (board_ && board_ != board) board_->onShow = nullptr;
  if (online_ && online_ != online) online_->onShow = nullptr;
  board_ = board;
  online_ = online;
  // With an online board the local one is shown through it (as the board the game falls back on).
  if (board_ && !online_) board_->onShow = [this](const std::vector<int>& scores) { ShowScores(scores); };
  if (online_) online_->onShow = [this](const BoardTable& table, bool open) { ShowTable(table, open); };
  closeAction = [this] { Close(); };
}

void LeaderboardElements::Awake() {
  PopUpBaseElement::Awake();
  SetLocalizedText(titleText, "leaderboard_title", kMinLabelFont);
  SetLocalizedText(emptyText, "leaderboard_empty", kMinLabelFont);
}

void LeaderboardElements::OnDestroy() {
  // The boards outlive the scene: they must not call back into a screen that has gone.
  if (board_) board_->onShow = nullptr;
  if (online_) online_->onShow = nullptr;
  board_ = nullptr;
  online_ = nullptr;
}

const char* LeaderboardElements::SourceKey(const BoardTable& table) {
  switch (table.source) {
    case BoardTable::Source::Online: return "leaderboard_source_online";
    case BoardTable::Source::LocalOffline: return "leaderboard_source_offline";
    case BoardTable::Source::Local: break;
  }
  return "leaderboard_source_local";
}

void LeaderboardElements::ShowScores(const std::vector<int>& scores) {
  ShowTable(LocalTable(scores, BoardTable::Source::Local), true);
}

void LeaderboardElements::FillRow(std::size_t slot, const BoardRow* row, bool gap) {
  auto set = [slot](const std::vector<Text*>& texts, const std::string& value, Color color) {
    if (slot >= texts.size() || !texts[slot]) return;
    texts[slot]->SetText(value);
    texts[slot]->SetColor(color);
  };
  const Color color = row && row->own ? ownRowColor : rowColor;
  set(rankTexts, row ? std::to_string(row->rank) + "." : std::string(), color);
  set(nameTexts, gap ? kGapText : row ? row->name : std::string(), color);
  set(scoreTexts, row ? std::to_string(row->score) : std::string(), color);
  if (row && row->own && ownRowMark && slot < scoreTexts.size() && scoreTexts[slot]) {
    const auto* at = scoreTexts[slot]->gameObject().GetComponent<RectTransform>();
    if (at) ownRowMark->SetAnchoredY(at->anchoredPosition().y);
    ownRowMark->gameObject().SetActive(true);
  }
}

void LeaderboardElements::ShowTable(const BoardTable& table, bool open) {
  if (!open && !IsShowing()) return;
  const std::size_t slots = std::min(rankTexts.size(), scoreTexts.size());
  if (ownRowMark) ownRowMark->gameObject().SetActive(false);
  std::size_t slot = 0;
  for (const BoardRow& row : table.top) {
    if (slot >= slots) break;
    FillRow(slot++, &row, false);
  }
  // The rows around the player's own, after a gap, as many as fit (the own row kept in view).
  if (!table.around.empty() && slot + 1 < slots) {
    FillRow(slot++, nullptr, true);
    const std::size_t room = slots - slot;
    std::size_t first = 0;
    const auto own = std::find_if(table.around.begin(), table.around.end(), [](const BoardRow& r) { return r.own; });
    if (own != table.around.end()) {
      const std::size_t at = static_cast<std::size_t>(own - table.around.begin());
      if (at >= room) first = at - room + 1;
    }
    for (std::size_t i = first; i < table.around.size() && slot < slots; ++i) FillRow(slot++, &table.around[i], false);
  }
  for (; slot < slots; ++slot) FillRow(slot, nullptr, false);
  const bool empty = table.top.empty() && table.around.empty();
  if (emptyText) emptyText->gameObject().SetActive(empty);
  if (sourceText) {
    std::string line = LocalizationManager::Instance().GetLocalizedString(SourceKey(table));
    if (table.source == BoardTable::Source::Online && !table.playerName.empty()) {
      line += " · " + table.playerName;
    }
    SetFittedText(sourceText, line, kMinLabelFont);
  }
  if (!IsShowing()) Toggle(true, true, 0, nullptr);
}

void LeaderboardElements::Close() {
  if (IsShowing()) Toggle(false, true, 0, nullptr);
}

void LeaderboardElements::VisitReferences(ReferenceVisitor& visit) {
  PopUpBaseElement::VisitReferences(visit);
  visit(titleText);
  visit(sourceText);
  visit(emptyText);
  visit(rankTexts);
  visit(nameTexts);
  visit(scoreTexts);
  visit(ownRowMark);
}

}  // namespace glint
