#pragma once
// The command line: every option is optional; anything wrong gives one clear message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace glint {

struct ScreenshotRequest {
  double time = 0;  ///< game clock seconds
  std::string path;
};

struct ShowcaseRequest {
  int kind = 1;  ///< template index 1..6
  int step = 1;  ///< the group's step in a run
};

struct Options {
  std::string dataDir;   ///< empty: the platform's per-user data folder
  std::string cacheDir;  ///< empty: the user's cache folder
  bool headless = false;
  std::optional<Vec2i> size;
  std::optional<std::uint64_t> seed;
  std::optional<double> quitAfter;
  std::string inputPath;
  std::vector<ScreenshotRequest> screenshots;
  std::string tracePath;
  std::optional<ShowcaseRequest> showcase;
  bool demoScene = false;
  bool help = false;
  bool version = false;  ///< --version: print the version and exit
  std::string language;    ///< --lang: a language code; empty: the person's own languages
  std::string consentUrl;  ///< --consent-url: the consent endpoint instead of the build's
  std::string caFile;      ///< --ca-file: one more certificate authority to trust
  bool adsFill = true;     ///< --ads fill|nofill: whether house videos load
  bool analytics = false;  ///< --analytics: analytics events go to a file and the trace
  bool autoplay = false;            ///< --autoplay: the built-in player plays
  std::optional<int> runs;          ///< --runs N: with --autoplay, quit once N runs are over
  int autoplayGates = 0;            ///< --autoplay-gates N: the player stops dodging after N gates
  std::string recordPath;           ///< --record FILE: write the run's input to FILE
  std::string replayPath;           ///< --replay FILE: play a recording back (sets headless)
  bool reduceMotion = false;        ///< --reduce-motion: no camera shake, flash or vibration (kept)
  bool raster = false;              ///< --raster: headless frames drawn to pixels every frame
  std::string frameStatsPath;       ///< --frame-stats FILE: one JSON line of CPU times a frame
  std::string boardUrl;             ///< --board-url URL: the online board runs are sent to (no trailing /)
};

inline constexpr int kMinSurfaceSide = 64;
inline constexpr int kMaxSurfaceSide = 8192;
inline constexpr int kShowcaseKinds = 6;
inline constexpr int kMaxRuns = 1000000;

/// Whether `size` is a window or offscreen size the game takes (each side kMinSurfaceSide to
/// kMaxSurfaceSide pixels), from the command line or a recording.
bool IsSurfaceSize(Vec2i size);
/// Whether `text` has the form of a language code: two or three lower-case letters ("de",
/// "pt"; "fil" would be three), from the command line or a recording.
bool IsLanguageCodeText(const std::string& text);

/// Fills `options` from argv. Returns false with a one-line `error` for an unknown option, a
/// missing value or a value out of range.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

/// One line of --help: the option as typed, with its value, and what it does.
struct OptionHelp {
  const char* usage;
  const char* meaning;
};
/// Every option, in the order --help lists them (the README's table lists the same).
const std::vector<OptionHelp>& OptionTable();

/// The usage text for --help, from OptionTable.
std::string UsageText();
/// "glintrun VERSION" and a newline, for --version.
std::string VersionText();

/// The command line as a program's main takes it: fills `options` and returns nothing when
/// the game is to run; otherwise the exit code to end with now, after a wrong command line
/// (its one line on stderr), --help (the usage on stdout) or --version (the version on stdout).
std::optional<int> ReadCommandLine(int argc, char** argv, Options& options);

}  // namespace glint
