#pragma once
// What the program checks about its files before it touches anything: the input script is
// read whole, the screenshot targets and the named folders are of the right kind. A failed
// check is one line for stderr and exit code 2; nothing has been written by then.
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputRecording.h"
#include "platform/input/InputScript.h"

namespace glint {

/// What the start read from outside files.
struct StartFiles {
  std::vector<ScriptEvent> script;  ///< the --input script's events (empty without one)
  std::optional<Recording> replay;  ///< the --replay recording
};

/// Checks the files and folders named in `options`; reads the input script into `files`.
/// Returns false with a one-line `error` (outside text quoted safely) at the first problem.
bool CheckStartFiles(const Options& options, StartFiles& files, std::string& error);

}  // namespace glint
