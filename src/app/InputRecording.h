#pragma once
// A recorded run: what it needs to play again exactly (the game's version, the seed, the
// screen's size and density, the texts' language, the house video's fill) and every change of the input
// the frame loop fed the game, each with the number of the frame it went into, plus every
// frame length that differed from the one before. A replay feeds the same input into the same
// frames with the same lengths, so the same build gives the same trace and the same pictures.
//
// It also carries the files of the data folder the recorded run started from (the save, the
// settings, the leaderboard), so that a replay starts from the same record.
//
// The file is text, one record a line, closed by "end FRAMES CHECKSUM", the checksum over everything
// before it; a file that is cut short or altered fails the check and is refused. A text that
// passes the check is still read as outside input: every value is checked against what the
// game itself takes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/backend/HostDevice.h"

namespace glint {

/// The build's version, which a recording must match to be replayed.
const char* GameVersion();

/// Longest recording, frames: a day of play at 120 frames a second.
inline constexpr long long kMaxRecordedFrames = 24LL * 60 * 60 * 120;
/// Largest data-folder file a recording carries, bytes (no reader of the game takes more).
inline constexpr std::size_t kMaxRecordedFileBytes = 1u << 20;

/// One file of the data folder as the recorded run found it at its start.
struct RecordedFile {
  std::string name;  ///< one of kDataFilesReadAtStart
  std::vector<std::uint8_t> bytes;
};

struct RecordingHeader {
  std::string version;
  std::uint64_t seed = 0;
  Vec2i size;
  std::string language;
  bool adsFill = true;
  /// The screen's pixels per density-independent point (how far a press moves before it is a
  /// drag); recordings without it were made at 1.
  float density = 1;
  /// The data folder's files at the start; a file that was not there is not listed.
  std::vector<RecordedFile> startFiles;
};

/// The data folder's files that a recording carries, as they are in `folder` now (absent
/// files, and ones that cannot be read whole, are left out).
std::vector<RecordedFile> ReadStartFiles(const std::string& folder);
/// Puts `files` into `folder` (which holds none of them yet). False with `error` else.
bool WriteStartFiles(const std::string& folder, const std::vector<RecordedFile>& files, std::string& error);

/// One change of input at the start of a frame.
struct RecordedEvent {
  enum class Kind { Delta, Pointer, Back, FocusLost, FocusGained, Resize, Presses };
  long long frame = 0;
  Kind kind = Kind::Pointer;
  double delta = 0;   ///< Delta: the frame length from this frame on, seconds
  bool held = false;  ///< Pointer: held or not
  Vec2 position;      ///< Pointer: output pixels, top-left origin
  Vec2i size;         ///< Resize
  unsigned presses = 0;  ///< Presses: the one-shot presses of that frame (kPress* bits)
  Vec2 wheel;            ///< Presses: the mouse wheel's movement in that frame
};

/// The bits of a Presses record: keys and controller buttons that went down in a frame.
inline constexpr unsigned kPressSubmit = 1u << 0, kPressPauseToggle = 1u << 1,
                          kPressControllerRemoved = 1u << 2, kPressFullscreen = 1u << 3,
                          kPressNavUp = 1u << 4, kPressNavDown = 1u << 5, kPressNavLeft = 1u << 6,
                          kPressNavRight = 1u << 7, kPressNavSubmit = 1u << 8;
inline constexpr unsigned kPressAll = (1u << 9) - 1;

struct Recording {
  RecordingHeader header;
  std::vector<RecordedEvent> events;  ///< by frame, in the order they were fed
  long long frames = 0;               ///< frames the run lasted
};

/// Collects the input of a running game, frame by frame, and writes it out at the end.
class InputRecorder {
 public:
  explicit InputRecorder(RecordingHeader header);
  /// The input about to go into frame `frame` and that frame's length.
  void Note(long long frame, const HostInput& input, double delta);
  /// Writes the recording of `frames` frames to `path` atomically. False with `error` else,
  /// also for a run longer than kMaxRecordedFrames (a recording no replay would take).
  bool Save(const std::string& path, long long frames, std::string& error) const;
  /// The text Save would write after `frames` frames (the run so far), or nothing for a run
  /// longer than kMaxRecordedFrames.
  std::optional<std::string> Text(long long frames) const;
  const Recording& recording() const { return recording_; }

 private:
  Recording recording_;
  bool noted_ = false;
  bool held_ = false;
  Vec2 position_;
  double delta_ = 0;
};

/// The text of a recording (what Save writes).
std::string FormatRecording(const Recording& recording);
/// Reads a recording from its text. False with a one-line `error` for a damaged text.
bool ParseRecording(const std::string& text, Recording& recording, std::string& error);
/// Reads the file at `path` and checks it was made by this version of the game.
bool LoadRecording(const std::string& path, Recording& recording, std::string& error);

/// Plays a recording back into the frame loop.
class InputReplay {
 public:
  explicit InputReplay(Recording recording) : recording_(std::move(recording)) {}
  /// Puts frame `frame`'s input into `input` (its one-shot flags reset by the caller) and
  /// its length into `delta`.
  void Apply(long long frame, HostInput& input, double& delta);
  /// True once every recorded frame has been played.
  bool Finished(long long framesRun) const { return framesRun >= recording_.frames; }
  const RecordingHeader& header() const { return recording_.header; }

 private:
  Recording recording_;
  std::size_t next_ = 0;
  bool held_ = false;
  Vec2 position_;
  double delta_ = 0;
};

}  // namespace glint
