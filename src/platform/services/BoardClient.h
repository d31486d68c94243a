#pragma once
// The game's side of the online board: who the player is there, the runs waiting to be sent,
// sending them, asking how their verification went, and reading the board's rows. Every
// request is asynchronous (the platform's HttpClient, moved on once a frame); nothing here
// waits, except Drain at exit, which is told how long it may.
//
// Files in the data folder:
// - "board.json": the player's id, token and name on each board, by board address. The token
//   is a secret: the file is kept to its owner, and the token never reaches the trace or the
//   log.
// - "board-queue/": one file per run not yet accepted by its board ("*.run", each written
//   atomically), so a run survives a kill, a crash or a board that cannot be reached and goes
//   out at the next start. A run leaves the queue once the board has taken it or refused it
//   for good.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BoardTable.h"
#include "platform/services/HttpClient.h"

namespace glint {

struct BoardClientSettings {
  /// The board's address without a trailing slash: "https://board.example" or
  /// "http://127.0.0.1:PORT" (the command line checks it).
  std::string url;
  std::string dataFolder;
  /// Rows asked for: the top of the board, and on each side of the player's own row.
  int topRows = 10;
  int aroundRows = 2;
  /// How often a run that is still being verified is asked after, seconds.
  double resultPollSeconds = 1.0;
  /// How long a run's result is waited for before the client stops asking, seconds.
  double resultGiveUpSeconds = 300.0;
  /// After a failed send (no answer, or the board busy), the next try waits this long, and
  /// twice as long after each further failure, up to retryMaxSeconds.
  double retrySeconds = 5.0;
  double retryMaxSeconds = 120.0;
  /// The clock the timers above run on, seconds; the default is the steady clock.
  std::function<double()> now;
};

class BoardClient {
 public:
  static constexpr const char* kFileName = "board.json";
  static constexpr const char* kQueueFolder = "board-queue";
  static constexpr const char* kQueueSuffix = ".run";

  BoardClient(BoardClientSettings settings, HttpClient& http);
  ~BoardClient();
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  /// Reads the player and the queue from the data folder and starts: registers the player
  /// when this board does not know them yet, then sends the queued runs.
  void Start();
  /// A finished run: its claimed score and its recording (as --record writes it). It is put in
  /// the queue on disk first, then sent when the board can be reached.
  void Submit(int score, const std::string& recording);
  /// Moves the client on: reads finished requests' answers and starts the next ones.
  void Poll();
  /// Asks the board for its top rows and the rows around the player; `done` is called once,
  /// from Poll, with the table, or with nothing when the board could not be read.
  void FetchBoard(std::function<void(std::optional<BoardTable>)> done);
  /// At exit: sends what it can of the queue, moving the requests on and calling `pause`
  /// between looks, for at most `seconds` on the client's clock. What is not sent stays
  /// queued for the next start.
  void Drain(double seconds, const std::function<void()>& pause);

  /// The player on this board (empty until registered).
  const std::string& playerId() const;
  const std::string& playerName() const;
  /// Runs waiting in the queue (on disk, not yet accepted).
  std::size_t queued() const;
  /// Runs accepted whose verification is still being asked after.
  std::size_t awaitingResults() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

/// Whether `url` is an address the game may send its runs to: https to any host, or plain
/// http to 127.0.0.1 only (a board on this machine), without user names, queries or
/// fragments. False with a one-line `why` else.
bool IsBoardUrl(const std::string& url, std::string& why);

}  // namespace glint
