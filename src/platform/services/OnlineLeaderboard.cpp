#include "platform/services/OnlineLeaderboard.h"

namespace glint {

void OnlineLeaderboard::SignInSilently() {
  local_.SignInSilently();
  client_.Start();
  // Read once now, so that the first look at the board need not wait for it.
  client_.FetchBoard([this](std::optional<BoardTable> table) {
    if (table) lastOnline_ = std::move(table);
  });
}

void OnlineLeaderboard::ShowLeaderboard() {
  if (onShow) onShow(lastOnline_ ? *lastOnline_ : LocalTable(local_.scores(), BoardTable::Source::Local), true);
  client_.FetchBoard([this](std::optional<BoardTable> table) {
    if (table) lastOnline_ = table;  // a copy: the table is shown below as well
    if (!onShow) return;
    onShow(table ? *table : LocalTable(local_.scores(), BoardTable::Source::LocalOffline), false);
  });
}

}  // namespace glint
