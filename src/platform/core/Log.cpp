/*
 * Routes messages through one replaceable, process-wide sink.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace glint {

namespace {
std::function<void(const std::string&)>& Sink() {
  // Built on first use, so logging works even during static initialization elsewhere.
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void LogLine(const std::string& message) {
  if (auto& s = Sink()) {
    s(message);
  } else {
    std::fprintf(stderr, "glintrun: %s\n", message.c_str());
  }
}

void SetLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace glint
