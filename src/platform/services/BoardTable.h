#pragma once
// What the leaderboard screen shows: rows of a board, where they came from, and which is the
// player's own. Filled by the desktop's local board or by the online board's client.
#include <string>
#include <vector>

namespace glint {

struct BoardRow {
  int rank = 0;      ///< 1 for the best
  std::string name;  ///< the player's board name; empty on the local board (every row is yours)
  int score = 0;
  bool own = false;  ///< the player's own row, marked on the screen
};

struct BoardTable {
  enum class Source {
    Local,         ///< the scores kept on this device; the game has no online board
    Online,        ///< the online board: its top rows and the rows around the player
    LocalOffline,  ///< the scores kept on this device, because the online board cannot be reached
  };
  Source source = Source::Local;
  std::vector<BoardRow> top;     ///< the best rows, best first
  std::vector<BoardRow> around;  ///< the rows around the player's own, when it is below `top`
  std::string playerName;        ///< the player's board name (Online only)
};

/// The local board's table: `scores` (best first) as ranked rows without names.
inline BoardTable LocalTable(const std::vector<int>& scores, BoardTable::Source source) {
  BoardTable table;
  table.source = source;
  for (std::size_t i = 0; i < scores.size(); ++i) table.top.push_back({static_cast<int>(i) + 1, {}, scores[i], false});
  return table;
}

}  // namespace glint
