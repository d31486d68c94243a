#pragma once
// The persistence layer's one outlet for messages: a settable sink, stderr by default.
#include <functional>
#include <string>

namespace glint {

/// Receives one complete line (no trailing newline) per message.
using PersistenceLogSink = std::function<void(const std::string& line)>;

/// Replaces the sink; an empty function restores the stderr default.
void SetPersistenceLogSink(PersistenceLogSink sink);

/// Sends one line to the current sink.
void PersistenceLog(const std::string& line);

}  // namespace glint
