#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/App.h"
#include "platform/core/QuotedText.h"
#include "platform/services/BoardClient.h"
#include "platform/core/Version.h"

namespace glint {

namespace {

// The whole text must be the number: "12x" stops at the x, so p falls short of end, and a value
// too large for long long sets ec. A minus sign is accepted, so callers check the range
// themselves.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan", and turns "1e999" into infinity; isfinite refuses all
  // three. Zero passes, so a caller that needs more must say so.
  return end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
}

// "A:B" split at the first colon.
bool SplitPair(const std::string& text, std::string& a, std::string& b) {
  // Only the first colon splits, so a path may hold more of them: "2.5:C:/a.png" gives "2.5" and
  // "C:/a.png".
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  a = text.substr(0, colon);
  b = text.substr(colon + 1);
  return !a.empty() && !b.empty();
}

constexpr const char* kHttpsPrefix = "https://";

// "--headless", "-h": what the next word of a command line looks like when a value was left
// out. A negative number ("-1") is a value, if a wrong one.
bool LooksLikeOption(const std::string& text) {
  return text.size() >= 2 && text[0] == '-' &&
         (text[1] == '-' || (text[1] >= 'a' && text[1] <= 'z') || (text[1] >= 'A' && text[1] <= 'Z'));
}

std::string FormatSeconds(double seconds) {
  char text[32];
  // %g drops trailing zeros, so 12.5 reads "12.5" and 90 reads "90" in a message.
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

// Two or three lower-case letters ("de", "pt", "fil" would be three).
bool IsLanguageCodeText(const std::string& text) {
  // Only the shape is checked here; "xx" passes though no such texts may exist.
  if (text.size() < 2 || text.size() > 3) return false;
  for (char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

bool IsSurfaceSize(Vec2i size) {
  return size.x >= kMinSurfaceSide && size.y >= kMinSurfaceSide && size.x <= kMaxSurfaceSide &&
         size.y <= kMaxSurfaceSide;
}

const std::vector<OptionHelp>& OptionTable() {
  static const std::vector<OptionHelp> table = {
      {"--data-dir DIR", "save file and settings folder"},
      {"--cache-dir DIR", "cache folder (shared screenshots)"},
      {"--headless", "no window or sound; fixed 1/60 s frames"},
      {"--size WxH", "window or offscreen size in pixels"},
      {"--seed N", "seed of the random generator"},
      {"--quit-after S", "quit after S seconds of game clock"},
      {"--input FILE", "scripted input (press, release, key NAME, pad BUTTON down|up, click NAME, tap X Y, move X Y, wheel X Y STEPS, resize W H)"},
      {"--screenshot T:FILE", "write the screen as PNG at game time T (repeatable)"},
      {"--trace FILE", "JSON lines of what happened"},
      {"--showcase KIND:STEP", "one obstacle group (kind 1..6) set up for that step"},
      {"--demo-scene", "the engine demonstration scene"},
      {"--lang CODE", "language of the texts (en, de, es, fr, it, pt, ru)"},
      {"--consent-url URL", "the consent endpoint to ask (https)"},
      {"--ca-file FILE", "one more certificate authority (PEM) to trust"},
      {"--ads fill|nofill", "whether house videos become ready"},
      {"--analytics", "write analytics events to analytics.jsonl and the trace"},
      {"--autoplay", "the built-in player plays"},
      {"--runs N", "with --autoplay: quit once N runs are over"},
      {"--autoplay-gates N", "with --autoplay: stop dodging after N gates (short runs)"},
      {"--record FILE", "record the seed, size and every input with its frame"},
      {"--replay FILE", "play a recording back exactly (headless)"},
      {"--reduce-motion", "no camera shake, flash or vibration (kept in the settings)"},
      {"--raster", "headless: draw every frame to pixels, not only screenshots"},
      {"--frame-stats FILE", "one JSON line a frame: its thread CPU time, split into update, draw and ui"},
      {"--board-url URL", "send every finished run to this online board (https, or http://127.0.0.1)"},
      {"--version", "print the version and exit"},
      {"--help", "this text"},
  };
  return table;
}

std::string UsageText() {
  std::size_t width = 0;
  // The widest usage sets the column where the meanings start, so it has to be known before the
  // first row is written.
  for (const OptionHelp& o : OptionTable()) width = std::max(width, std::string_view(o.usage).size());
  std::string text = "usage: glintrun [options]\n";
  for (const OptionHelp& o : OptionTable()) {
    const std::string_view usage = o.usage;
    text += "  ";
    text += usage;
    // The widest row, "--showcase KIND:STEP", has 20 characters, so "--help" gets 20 - 6 + 2 = 16
    // spaces. width is the maximum, so the unsigned subtraction cannot wrap.
    text.append(width - usage.size() + 2, ' ');
    text += o.meaning;
    text += '\n';
  }
  return text;
}

std::string VersionText() { return std::string("glintrun ") + kGameVersion + "\n"; }

std::optional<int> ReadCommandLine(int argc, char** argv, Options& options) {
  // Skips the program's name, so argc must be at least 1.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  // A wrong argument wins over --help and --version, since the whole line is parsed before either
  // is looked at.
  if (!ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "glintrun: %s\n", error.c_str());
    return kExitBadStart;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (options.version) {
    std::fputs(VersionText().c_str(), stdout);
    return kExitOk;
  }
  return std::nullopt;
}

bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    // Every value is a word of its own: an empty one, or the next option taken for a value
    // ("--data-dir --headless"), would quietly mean something else than what was typed.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = opt + " needs a value";
        return false;
      }
      out = args[++i];
      if (out.empty()) {
        error = opt + " needs a value, got an empty one";
        return false;
      }
      if (LooksLikeOption(out)) {
        error = opt + " needs a value, got the option " + QuoteForMessage(out) + " (for a file of that name write " +
                QuoteForMessage("./" + out) + ")";
        return false;
      }
      return true;
    };
    std::string v;
    if (opt == "--help" || opt == "-h") {
      o.help = true;
    } else if (opt == "--version") {
      o.version = true;
    } else if (opt == "--headless") {
      o.headless = true;
    } else if (opt == "--demo-scene") {
      o.demoScene = true;
    } else if (opt == "--analytics") {
      o.analytics = true;
    } else if (opt == "--autoplay") {
      o.autoplay = true;
    } else if (opt == "--reduce-motion") {
      o.reduceMotion = true;
    } else if (opt == "--raster") {
      o.raster = true;
    } else if (opt == "--frame-stats") {
      if (!value(v)) return false;
      o.frameStatsPath = v;
    } else if (opt == "--runs") {
      if (!value(v)) return false;
      long long n = 0;
      if (!ParseInt(v, n) || n < 1 || n > kMaxRuns) {
        error = "--runs wants a whole number from 1 to " + std::to_string(kMaxRuns) + ", got " + QuoteForMessage(v);
        return false;
      }
      o.runs = static_cast<int>(n);
    } else if (opt == "--autoplay-gates") {
      if (!value(v)) return false;
      long long n = 0;
      if (!ParseInt(v, n) || n < 1 || n > kMaxRuns) {
        error = "--autoplay-gates wants a whole number from 1 to " + std::to_string(kMaxRuns) + ", got " + QuoteForMessage(v);
        return false;
      }
      o.autoplayGates = static_cast<int>(n);
    } else if (opt == "--record" || opt == "--replay") {
      if (!value(v)) return false;
      (opt == "--record" ? o.recordPath : o.replayPath) = v;
    } else if (opt == "--lang") {
      if (!value(v)) return false;
      if (!IsLanguageCodeText(v)) {
        error = "--lang wants a language code of two or three lower-case letters, got " + QuoteForMessage(v);
        return false;
      }
      o.language = v;
    } else if (opt == "--consent-url") {
      if (!value(v)) return false;
      if (v.rfind(kHttpsPrefix, 0) != 0 || v.size() <= std::char_traits<char>::length(kHttpsPrefix) ||
          v.find_first_of(" \t\r\n") != std::string::npos) {
        error = "--consent-url wants an https:// address, got " + QuoteForMessage(v);
        return false;
      }
      o.consentUrl = v;
    } else if (opt == "--board-url") {
      if (!value(v)) return false;
      while (v.size() > 1 && v.back() == '/') v.pop_back();
      std::string why;
      if (!IsBoardUrl(v, why)) {
        error = "--board-url " + QuoteForMessage(v) + ": " + why;
        return false;
      }
      o.boardUrl = v;
    } else if (opt == "--ca-file") {
      if (!value(v)) return false;
      o.caFile = v;
    } else if (opt == "--ads") {
      if (!value(v)) return false;
      if (v != "fill" && v != "nofill") {
        error = "--ads wants fill or nofill, got " + QuoteForMessage(v);
        return false;
      }
      o.adsFill = v == "fill";
    } else if (opt == "--data-dir" || opt == "--cache-dir") {
      if (!value(v)) return false;
      (opt == "--data-dir" ? o.dataDir : o.cacheDir) = v;
    } else if (opt == "--size") {
      if (!value(v)) return false;
      const auto x = v.find_first_of("xX");
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
          w < kMinSurfaceSide || h < kMinSurfaceSide || w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
        error = "--size wants WxH with each side from " + std::to_string(kMinSurfaceSide) + " to " +
                std::to_string(kMaxSurfaceSide) + " pixels, got " + QuoteForMessage(v);
        return false;
      }
      o.size = Vec2i{static_cast<int>(w), static_cast<int>(h)};
    } else if (opt == "--seed") {
      if (!value(v)) return false;
      long long s = 0;
      if (!ParseInt(v, s) || s < 0) {
        error = "--seed wants a whole number of zero or more, got " + QuoteForMessage(v);
        return false;
      }
      o.seed = static_cast<std::uint64_t>(s);
    } else if (opt == "--quit-after") {
      if (!value(v)) return false;
      double s = 0;
      if (!ParseSeconds(v, s) || s <= 0) {
        error = "--quit-after wants seconds above zero, got " + QuoteForMessage(v);
        return false;
      }
      o.quitAfter = s;
    } else if (opt == "--input") {
      if (!value(v)) return false;
      o.inputPath = v;
    } else if (opt == "--trace") {
      if (!value(v)) return false;
      o.tracePath = v;
    } else if (opt == "--screenshot") {
      if (!value(v)) return false;
      std::string t, path;
      ScreenshotRequest r;
      if (!SplitPair(v, t, path) || !ParseSeconds(t, r.time)) {
        error = "--screenshot wants T:FILE with T in seconds, got " + QuoteForMessage(v);
        return false;
      }
      r.path = path;
      o.screenshots.push_back(r);
    } else if (opt == "--showcase") {
      if (!value(v)) return false;
      std::string k, s;
      long long kind = 0, step = 0;
      if (!SplitPair(v, k, s) || !ParseInt(k, kind) || !ParseInt(s, step) || kind < 1 ||
          kind > kShowcaseKinds || step < 1) {
        error = "--showcase wants KIND:STEP with KIND 1 to " + std::to_string(kShowcaseKinds) +
                " and STEP 1 or more, got " + QuoteForMessage(v);
        return false;
      }
      o.showcase = ShowcaseRequest{static_cast<int>(kind), static_cast<int>(step)};
    } else {
      error = "unknown option " + QuoteForMessage(opt) + " (see --help)";
      return false;
    }
  }
  // A picture due after the run ends could only be taken at the wrong time.
  if (o.quitAfter) {
    for (const ScreenshotRequest& shot : o.screenshots) {
      if (shot.time > *o.quitAfter) {
        error = "--screenshot at " + FormatSeconds(shot.time) + " s comes after --quit-after " +
                FormatSeconds(*o.quitAfter) + " s";
        return false;
      }
    }
  }
  if ((o.runs || o.autoplayGates) && !o.autoplay) {
    error = std::string(o.runs ? "--runs" : "--autoplay-gates") + " is for the built-in player: give --autoplay too";
    return false;
  }
  if (o.autoplay && (o.showcase || o.demoScene)) {
    error = "--autoplay plays the game; it cannot be used with --showcase or --demo-scene";
    return false;
  }
  // A replay takes its seed, size, language and input from the recording.
  if (!o.replayPath.empty()) {
    const char* clash = !o.inputPath.empty() ? "--input"
                        : o.autoplay         ? "--autoplay"
                        : !o.recordPath.empty() ? "--record"
                        : !o.boardUrl.empty() ? "--board-url"
                        : o.seed             ? "--seed"
                        : o.size             ? "--size"
                        : !o.language.empty() ? "--lang"
                        : o.showcase         ? "--showcase"
                        : o.demoScene        ? "--demo-scene"
                                             : nullptr;
    if (clash) {
      error = std::string("--replay takes the run from the recording; it cannot be used with ") + clash;
      return false;
    }
    // A replay plays exactly as recorded: fixed frames, no window, no sound device.
    o.headless = true;
  }
  if (o.showcase && o.demoScene) {
    error = "--showcase and --demo-scene cannot be used together";
    return false;
  }
  return true;
}

}  // namespace glint
