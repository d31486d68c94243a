#include "platform/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/GameClock.h"

namespace glint {

Trace& Trace::Instance() {
  static Trace trace;
  return trace;
}

bool Trace::Open(const std::string& path, std::string& error) {
  Close();
  // "e": close-on-exec, so the programs the game opens do not inherit the trace.
  file_ = std::fopen(path.c_str(), "we");
  if (!file_) {
    error = "cannot write trace file " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char ch : text) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  return out + "\"";
}

Trace::Event::Event(Trace& trace, std::string_view name) : trace_(trace), name_(name) {
  if (!trace_.enabled()) return;
  char t[32];
  // One clock for the whole file: the frame's time, also for what a physics step does. The
  // steps run their own time, which trails the frame's, and stamping with it would put a
  // step's events before those of the frame's input that came first.
  std::snprintf(t, sizeof t, "%.4f", trace_.clock_ ? trace_.clock_->FrameTime() : 0.0);
  line_ = std::string("{\"t\": ") + t + ", \"event\": " + JsonQuote(name);
}

Trace::Event::~Event() {
  if (!trace_.enabled() || line_.empty()) return;
  line_ += "}";
  if (trace_.observer_) trace_.observer_(name_, line_);
  if (!trace_.file_) return;
  line_ += "\n";
  std::fputs(line_.c_str(), trace_.file_);
  std::fflush(trace_.file_);
}

Trace::Event& Trace::Event::Field(std::string_view key, long long value) {
  if (!line_.empty()) line_ += ", " + JsonQuote(key) + ": " + std::to_string(value);
  return *this;
}

Trace::Event& Trace::Event::Field(std::string_view key, double value) {
  if (line_.empty()) return *this;
  char buf[32];
  if (std::isfinite(value)) {
    std::snprintf(buf, sizeof buf, "%.4f", value);
  } else {
    std::snprintf(buf, sizeof buf, "null");
  }
  line_ += ", " + JsonQuote(key) + ": " + buf;
  return *this;
}

Trace::Event& Trace::Event::Field(std::string_view key, bool value) {
  if (!line_.empty()) line_ += ", " + JsonQuote(key) + ": " + (value ? "true" : "false");
  return *this;
}

Trace::Event& Trace::Event::Field(std::string_view key, std::string_view value) {
  if (!line_.empty()) line_ += ", " + JsonQuote(key) + ": " + JsonQuote(value);
  return *this;
}

}  // namespace glint
