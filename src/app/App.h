#pragma once
// The program: checks the options, starts a back end, builds the chosen scene and runs the
// frame loop until the window closes or the game clock reaches --quit-after.
#include "app/CommandLine.h"

namespace glint {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;    ///< the game could not start or a screenshot failed
inline constexpr int kExitBadStart = 2;   ///< wrong options or unreadable input files

int RunApp(const Options& options);

}  // namespace glint
