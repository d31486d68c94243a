#pragma once
// The platform log: one line per message, to stderr unless redirected (tests capture it).
#include <functional>
#include <string>

namespace glint {

void LogLine(const std::string& message);
/// Replaces where log lines go; an empty function restores stderr.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace glint
