#pragma once
// Where the game finds its assets on this machine.
#include <string>

namespace glint {

/// The asset folder: $GLINT_ASSETS, "assets" beside the program, the installed copy next to
/// it, or the build's own. `programFolder` is the host's answer (may be empty).
std::string FindAssetFolder(const std::string& programFolder);

}  // namespace glint
