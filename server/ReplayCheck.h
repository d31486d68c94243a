#pragma once
// Plays a submitted run again with the game's own replay path (AppRun, as `glintrun --replay`
// runs it, headless), and reports how the run ended. This is the one place the board uses the
// game, so that it can move onto a shared headless harness as one piece.
#include <optional>
#include <string>

namespace glint::board {

struct ReplayLimits {
  /// The game clock the judged run may last, from its start to its game over: a longer run
  /// is not verified. It counts from the run's own start, so that the runs late in a long
  /// session are judged as the first one is.
  double maxRunSeconds = 3600;
  /// The game clock a whole replay may reach (the session before the run included), which
  /// bounds a verifier's work on one recording.
  double maxGameSeconds = 8 * 3600;
  /// Frames a replay may play: eight hours at 60 frames a second. Frames of no length advance
  /// no clock, and a recording of millions of them would hold a verifier for hours.
  long long maxFrames = 8LL * 3600 * 60;
};

struct ReplayOutcome {
  /// False: the recording was refused or the replay could not run (`reason` says why).
  bool played = false;
  /// The score of the last game over the replay reached; empty when it reached none.
  std::optional<int> score;
  /// The frame (from 0) in which that game over came.
  long long gameOverFrame = -1;
  /// The game clock that run lasted, from its start to its game over.
  double runSeconds = 0;
  /// Whether the replay stopped at the session's clock or frames before the recording's end.
  bool cappedAtLimit = false;
  /// Whether the run of that last game over lasted longer than `maxRunSeconds`.
  bool runTooLong = false;
  long long frames = 0;      ///< frames played
  double gameSeconds = 0;    ///< game clock reached
  std::string reason;
};

/// Replays `recordingText` in a scratch folder of its own. Runs one replay at a time per
/// process (the game's singletons are the process's).
ReplayOutcome ReplayRecordingText(const std::string& recordingText, const ReplayLimits& limits);

/// What identifies the run that ended at `gameOverFrame` in `recordingText`: the SHA-256 of
/// the recording cut right after that frame, as the game itself sends it. The same run with
/// idle frames added after it, or sent by someone else, has the same fingerprint. Empty for a
/// text that is not a recording.
std::string RunFingerprint(const std::string& recordingText, long long gameOverFrame);

/// Why the board refuses `recordingText` before any replay (damaged, cut short, another
/// version of the game, too long); empty when it can be replayed.
std::string RecordingProblem(const std::string& recordingText, const ReplayLimits& limits);

}  // namespace glint::board
