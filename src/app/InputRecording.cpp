#include "app/InputRecording.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameFiles.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileProblem.h"
#include "platform/core/QuotedText.h"
#include "platform/core/Version.h"
#include "platform/input/InputScript.h"

namespace glint {

namespace {

constexpr const char* kMagic = "glintrun-recording 1";
// A recording of hours of play is a few megabytes; anything far larger is not one of ours.
constexpr std::size_t kMaxRecordingBytes = 256u << 20;
// How much of a damaged line a message shows.
constexpr std::size_t kShownLineBytes = 80;

// FNV-1a, 64 bits: enough to tell a damaged file from a sound one.
std::uint64_t Checksum(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned gives the same sum whether or not the platform's plain char is
  // signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Frame lengths in hexadecimal floating point, so they come back bit for bit.
std::string Exact(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}
// Every float fits a double exactly, so the cast back to float in ParseRecording restores the same
// value.
std::string Exact(float v) { return Exact(static_cast<double>(v)); }

// A finite number: the recorder writes no other, and an infinite or NaN frame length or
// position would spread through the game's arithmetic.
bool ReadDouble(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out);
}

// A resize the game could have been asked for: a script's sizes are its limits.
bool IsScriptedSize(Vec2i size) {
  return size.x >= 1 && size.y >= 1 && size.x <= kMaxScriptedSurfaceSide && size.y <= kMaxScriptedSurfaceSide;
}

bool IsStartFileName(const std::string& name) {
  return std::find(kDataFilesReadAtStart.begin(), kDataFilesReadAtStart.end(), name) != kDataFilesReadAtStart.end();
}

constexpr char kHexDigits[] = "0123456789abcdef";

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text += kHexDigits[b >> 4];
    text += kHexDigits[b & 0xf];
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool FromHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
  if (text.size() % 2 != 0 || text.size() / 2 > kMaxRecordedFileBytes) return false;
  bytes.clear();
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]), low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

}  // namespace

const char* GameVersion() { return kGameVersion; }

std::vector<RecordedFile> ReadStartFiles(const std::string& folder) {
  std::vector<RecordedFile> files;
  for (std::string_view name : kDataFilesReadAtStart) {
    ReadFileResult file = ReadWholeFile(folder + "/" + std::string(name), kMaxRecordedFileBytes);
    if (file.status == ReadFileStatus::Ok) files.push_back({std::string(name), std::move(file.bytes)});
  }
  return files;
}

bool WriteStartFiles(const std::string& folder, const std::vector<RecordedFile>& files, std::string& error) {
  for (const RecordedFile& file : files) {
    if (!WriteFileAtomically(folder + "/" + file.name, file.bytes, error)) return false;
  }
  return true;
}

InputRecorder::InputRecorder(RecordingHeader header) { recording_.header = std::move(header); }

void InputRecorder::Note(long long frame, const HostInput& in, double delta) {
  // Sets the frame number on each event, so the leading 0 in the braces below is only a filler.
  auto add = [&](RecordedEvent e) {
    e.frame = frame;
    recording_.events.push_back(e);
  };
  // The first call writes the length whatever it is, so a replay never starts from a default.
  // After that, lengths of 1/60, 1/60 and 1/30 in frames 0 to 2 give records for frames 0 and 2
  // only.
  if (!noted_ || delta != delta_) {
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Delta;
    e.delta = delta;
    add(e);
    delta_ = delta;
  }
  // These braces follow the order of RecordedEvent's fields; reordering that struct would put the
  // values in the wrong places.
  if (in.focusLost) add({0, RecordedEvent::Kind::FocusLost, 0, false, {}, {}, 0, {}});
  if (in.focusGained) add({0, RecordedEvent::Kind::FocusGained, 0, false, {}, {}, 0, {}});
  if (in.resizeRequest) add({0, RecordedEvent::Kind::Resize, 0, false, {}, *in.resizeRequest, 0, {}});
  if (!noted_ || in.pointerHeld != held_ || in.pointerPosition.x != position_.x ||
      in.pointerPosition.y != position_.y) {
    add({0, RecordedEvent::Kind::Pointer, 0, in.pointerHeld, in.pointerPosition, {}, 0, {}});
    held_ = in.pointerHeld;
    position_ = in.pointerPosition;
  }
  if (in.backPressed) add({0, RecordedEvent::Kind::Back, 0, false, {}, {}, 0, {}});
  const unsigned presses = (in.submitPressed ? kPressSubmit : 0) | (in.pauseTogglePressed ? kPressPauseToggle : 0) |
                           (in.controllerRemoved ? kPressControllerRemoved : 0) |
                           (in.fullscreenToggled ? kPressFullscreen : 0) | (in.nav.up ? kPressNavUp : 0) |
                           (in.nav.down ? kPressNavDown : 0) | (in.nav.left ? kPressNavLeft : 0) |
                           (in.nav.right ? kPressNavRight : 0) | (in.nav.submit ? kPressNavSubmit : 0);
  // The wheel can move with no key going down, so a record whose presses are 0 is valid.
  if (presses != 0 || in.wheel.x != 0 || in.wheel.y != 0) {
    RecordedEvent e;
    e.kind = RecordedEvent::Kind::Presses;
    e.presses = presses;
    e.wheel = in.wheel;
    add(e);
  }
  // Set last, because both the length test and the pointer test above rely on it to spot the first
  // call.
  noted_ = true;
}

bool InputRecorder::Save(const std::string& path, long long frames, std::string& error) const {
  if (frames > kMaxRecordedFrames) {
    error = "the run lasted " + std::to_string(frames) + " frames, more than a recording holds (" +
            std::to_string(kMaxRecordedFrames) + ")";
    return false;
  }
  Recording r = recording_;
  r.frames = frames;
  return WriteFileAtomically(path, FormatRecording(r), error);
}

std::optional<std::string> InputRecorder::Text(long long frames) const {
  if (frames > kMaxRecordedFrames) return std::nullopt;
  Recording r = recording_;
  r.frames = frames;
  return FormatRecording(r);
}

std::string FormatRecording(const Recording& r) {
  std::string body;
  body += std::string(kMagic) + "\n";
  body += "version " + r.header.version + "\n";
  body += "seed " + std::to_string(r.header.seed) + "\n";
  body += "size " + std::to_string(r.header.size.x) + " " + std::to_string(r.header.size.y) + "\n";
  body += "lang " + r.header.language + "\n";
  body += std::string("ads ") + (r.header.adsFill ? "fill" : "nofill") + "\n";
  body += "density " + Exact(r.header.density) + "\n";
  for (const RecordedFile& file : r.header.startFiles) {
    // Appended piece by piece: GCC 12's optimiser takes `" " + std::string&&` for an
    // overlapping copy (-Wrestrict) and a Release build would stop on it.
    body += "start " + file.name;
    if (!file.bytes.empty()) {
      body += ' ';
      body += ToHex(file.bytes);
    }
    body += '\n';
  }
  for (const RecordedEvent& e : r.events) {
    const std::string f = std::to_string(e.frame);
    switch (e.kind) {
      case RecordedEvent::Kind::Delta: body += "delta " + f + " " + Exact(e.delta) + "\n"; break;
      case RecordedEvent::Kind::Pointer:
        body += "pointer " + f + " " + (e.held ? "1 " : "0 ") + Exact(e.position.x) + " " + Exact(e.position.y) + "\n";
        break;
      case RecordedEvent::Kind::Back: body += "back " + f + "\n"; break;
      case RecordedEvent::Kind::FocusLost: body += "focus " + f + " lost\n"; break;
      case RecordedEvent::Kind::FocusGained: body += "focus " + f + " gained\n"; break;
      case RecordedEvent::Kind::Resize:
        body += "resize " + f + " " + std::to_string(e.size.x) + " " + std::to_string(e.size.y) + "\n";
        break;
      case RecordedEvent::Kind::Presses:
        body += "presses " + f + " " + std::to_string(e.presses) + " " + Exact(e.wheel.x) + " " + Exact(e.wheel.y) + "\n";
        break;
    }
  }
  // The checksum covers the frame count too.
  const std::string end = "end " + std::to_string(r.frames);
  char sum[32];
  std::snprintf(sum, sizeof sum, " %016" PRIx64 "\n", Checksum(body + end));
  return body + end + sum;
}

bool ParseRecording(const std::string& text, Recording& r, std::string& error) {
  r = Recording{};
  const std::size_t endAt = text.rfind("\nend ");
  if (text.rfind(kMagic, 0) != 0) {
    error = "not a Glint Run recording";
    return false;
  }
  if (endAt == std::string::npos || text.empty() || text.back() != '\n') {
    error = "the recording is cut short (no end line)";
    return false;
  }
  const std::string tail = text.substr(endAt + 1);
  if (tail.find('\n') != tail.size() - 1) {
    error = "the recording goes on after its end line";
    return false;
  }
  const std::string body = text.substr(0, endAt + 1);
  {
    std::istringstream end(tail);
    std::string word, sum, extra;
    long long frames = -1;
    if (!(end >> word >> frames >> sum) || frames < 0 || (end >> extra)) {
      error = "the recording's end line is damaged";
      return false;
    }
    char expected[32];
    std::snprintf(expected, sizeof expected, "%016" PRIx64, Checksum(body + "end " + std::to_string(frames)));
    if (sum != expected) {
      error = "the recording is damaged (its checksum does not match)";
      return false;
    }
    // Checked after the checksum: a number this large was put there on purpose, not by damage.
    if (frames > kMaxRecordedFrames) {
      error = "the recording lasts " + std::to_string(frames) + " frames, more than a recording may (" +
              std::to_string(kMaxRecordedFrames) + ")";
      return false;
    }
    r.frames = frames;
  }
  std::istringstream lines(body);
  std::string line;
  std::getline(lines, line);  // the magic line
  int number = 1;
  bool haveVersion = false, haveSeed = false, haveSize = false;
  long long lastFrame = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream in(line);
    std::string key;
    in >> key;
    auto bad = [&] {
      // A start file's line can be megabytes long: the message shows its beginning.
      const std::string shown = line.size() > kShownLineBytes ? line.substr(0, kShownLineBytes) : line;
      error = "line " + std::to_string(number) + " of the recording is damaged: " + QuoteForMessage(shown) +
              (shown.size() < line.size() ? "..." : "");
      return false;
    };
    // Every record is read whole: a word left over means a line the recorder did not write.
    auto ended = [&] {
      std::string extra;
      return !(in >> extra);
    };
    if (key == "version") {
      if (!(in >> r.header.version) || !ended()) return bad();
      haveVersion = true;
    } else if (key == "seed") {
      if (!(in >> r.header.seed) || !ended()) return bad();
      haveSeed = true;
    } else if (key == "size") {
      if (!(in >> r.header.size.x >> r.header.size.y) || !ended()) return bad();
      if (!IsSurfaceSize(r.header.size)) {
        error = "line " + std::to_string(number) + " of the recording: a size of " + std::to_string(r.header.size.x) +
                "x" + std::to_string(r.header.size.y) + " pixels; each side must be from " +
                std::to_string(kMinSurfaceSide) + " to " + std::to_string(kMaxSurfaceSide);
        return false;
      }
      haveSize = true;
    } else if (key == "lang") {
      if (!(in >> r.header.language) || !ended() || !IsLanguageCodeText(r.header.language)) return bad();
    } else if (key == "ads") {
      std::string v;
      if (!(in >> v) || (v != "fill" && v != "nofill") || !ended()) return bad();
      r.header.adsFill = v == "fill";
    } else if (key == "start") {
      RecordedFile file;
      std::string hex;
      if (!(in >> file.name) || !IsStartFileName(file.name)) return bad();
      if (in >> hex && !FromHex(hex, file.bytes)) return bad();
      if (!ended()) return bad();
      for (const RecordedFile& other : r.header.startFiles) {
        if (other.name == file.name) return bad();
      }
      r.header.startFiles.push_back(std::move(file));
    } else if (key == "density") {
      double density = 0;
      if (!ReadDouble(in, density) || !std::isfinite(density) || !(density > 0) || !ended()) return bad();
      r.header.density = static_cast<float>(density);
    } else {
      RecordedEvent e;
      if (!(in >> e.frame) || e.frame < lastFrame || e.frame > r.frames) return bad();
      lastFrame = e.frame;
      if (key == "delta") {
        e.kind = RecordedEvent::Kind::Delta;
        if (!ReadDouble(in, e.delta) || !(e.delta >= 0)) return bad();
      } else if (key == "pointer") {
        e.kind = RecordedEvent::Kind::Pointer;
        int held = 0;
        double x = 0, y = 0;
        if (!(in >> held) || (held != 0 && held != 1) || !ReadDouble(in, x) || !ReadDouble(in, y)) return bad();
        e.held = held == 1;
        e.position = {static_cast<float>(x), static_cast<float>(y)};
      } else if (key == "back") {
        e.kind = RecordedEvent::Kind::Back;
      } else if (key == "focus") {
        std::string v;
        if (!(in >> v) || (v != "lost" && v != "gained")) return bad();
        e.kind = v == "lost" ? RecordedEvent::Kind::FocusLost : RecordedEvent::Kind::FocusGained;
      } else if (key == "resize") {
        e.kind = RecordedEvent::Kind::Resize;
        if (!(in >> e.size.x >> e.size.y) || !IsScriptedSize(e.size)) return bad();
      } else if (key == "presses") {
        e.kind = RecordedEvent::Kind::Presses;
        double x = 0, y = 0;
        if (!(in >> e.presses) || (e.presses & ~kPressAll) != 0 || !ReadDouble(in, x) || !ReadDouble(in, y)) return bad();
        e.wheel = {static_cast<float>(x), static_cast<float>(y)};
      } else {
        return bad();
      }
      if (!ended()) return bad();
      r.events.push_back(e);
    }
  }
  if (!haveVersion || !haveSeed || !haveSize) {
    error = "the recording lacks its version, seed or size";
    return false;
  }
  return true;
}

bool LoadRecording(const std::string& path, Recording& r, std::string& error) {
  const std::string named = "--replay " + QuoteForMessage(path);
  const ReadFileResult file = ReadFileWithin(path, kMaxRecordingBytes);
  if (file.status != ReadFileStatus::Ok) {
    error = named + " " + DescribeFileProblem(path, file.status, kMaxRecordingBytes);
    return false;
  }
  std::string why;
  if (!ParseRecording(std::string(file.bytes.begin(), file.bytes.end()), r, why)) {
    error = named + ": " + why;
    return false;
  }
  if (r.header.version != GameVersion()) {
    error = named + ": recorded by Glint Run " + QuoteForMessage(r.header.version) + ", this is " + GameVersion() +
            "; a recording replays only on the version that made it";
    return false;
  }
  return true;
}

void InputReplay::Apply(long long frame, HostInput& input, double& delta) {
  // next_ only moves forward, so each event is applied once. Using <= and not == also picks up
  // events of a frame number the caller stepped over.
  for (; next_ < recording_.events.size() && recording_.events[next_].frame <= frame; ++next_) {
    const RecordedEvent& e = recording_.events[next_];
    switch (e.kind) {
      case RecordedEvent::Kind::Delta: delta_ = e.delta; break;
      case RecordedEvent::Kind::Pointer:
        held_ = e.held;
        position_ = e.position;
        break;
      case RecordedEvent::Kind::Back: input.backPressed = true; break;
      case RecordedEvent::Kind::FocusLost: input.focusLost = true; break;
      case RecordedEvent::Kind::FocusGained: input.focusGained = true; break;
      case RecordedEvent::Kind::Resize: input.resizeRequest = e.size; break;
      case RecordedEvent::Kind::Presses:
        // Or-ing keeps a flag that is already set, so several records in one frame add up; the
        // wheel is summed for the same reason.
        input.submitPressed |= (e.presses & kPressSubmit) != 0;
        input.pauseTogglePressed |= (e.presses & kPressPauseToggle) != 0;
        input.controllerRemoved |= (e.presses & kPressControllerRemoved) != 0;
        input.fullscreenToggled |= (e.presses & kPressFullscreen) != 0;
        input.nav.up |= (e.presses & kPressNavUp) != 0;
        input.nav.down |= (e.presses & kPressNavDown) != 0;
        input.nav.left |= (e.presses & kPressNavLeft) != 0;
        input.nav.right |= (e.presses & kPressNavRight) != 0;
        input.nav.submit |= (e.presses & kPressNavSubmit) != 0;
        input.wheel += e.wheel;
        break;
    }
  }
  // Written on every call, even without events: with a press in frame 10 and a release in frame
  // 14, frames 11 to 13 still see the pointer held.
  input.pointerHeld = held_;
  input.pointerPosition = position_;
  delta = delta_;
}

}  // namespace glint
