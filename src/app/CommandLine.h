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
  std::string language;    ///< --lang: a language code; empty: the person's own languages
  std::string consentUrl;  ///< --consent-url: the consent endpoint instead of the build's
  std::string caFile;      ///< --ca-file: one more certificate authority to trust
  bool adsFill = true;     ///< --ads fill|nofill: whether house videos load
  bool analytics = false;  ///< --analytics: analytics events go to a file and the trace
};

inline constexpr int kMinSurfaceSide = 64;
inline constexpr int kMaxSurfaceSide = 8192;
inline constexpr int kShowcaseKinds = 6;

/// Fills `options` from argv. Returns false with a one-line `error` for an unknown option, a
/// missing value or a value out of range.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

/// The usage text for --help.
std::string UsageText();

}  // namespace glint
