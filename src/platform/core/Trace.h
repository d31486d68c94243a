#pragma once
// The trace: one JSON object a line, {"t": <game clock>, "event": "<name>", ...}, flushed as
// it is written, so a test or a person can follow a run. Off unless a file is opened.
// `t` is the game clock of the frame the event happened in, so it never decreases through the
// file; an event of a physics step carries its frame's time, not the step's own.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace glint {

class GameClock;

class Trace {
 public:
  static Trace& Instance();

  /// Starts writing to `path` (truncating). Returns false and fills `error` when it cannot.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool enabled() const { return file_ != nullptr || observer_ != nullptr; }
  void SetClock(const GameClock* clock) { clock_ = clock; }

  /// Told every event as it is written (its name and its whole line, without the newline),
  /// whether a file is open or not: the online board learns of a run's end from its
  /// "game_over" line. One observer at a time; an empty function removes it.
  using Observer = std::function<void(std::string_view name, std::string_view line)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  /// Builds one line; it is written when the Event goes out of scope.
  class Event {
   public:
    Event(Trace& trace, std::string_view name);
    ~Event();
    Event& Field(std::string_view key, long long value);
    Event& Field(std::string_view key, int value) { return Field(key, static_cast<long long>(value)); }
    Event& Field(std::string_view key, double value);
    Event& Field(std::string_view key, bool value);
    Event& Field(std::string_view key, std::string_view value);
    Event& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }

   private:
    Trace& trace_;
    std::string_view name_;
    std::string line_;
  };
  Event Emit(std::string_view name) { return Event(*this, name); }

 private:
  std::FILE* file_ = nullptr;
  const GameClock* clock_ = nullptr;
  Observer observer_;
};

/// Escapes a string for a JSON string literal (quotes included).
std::string JsonQuote(std::string_view text);

}  // namespace glint
