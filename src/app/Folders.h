#pragma once
// Where the game keeps its files on this machine, and where it finds its assets.
#include <string>

namespace glint {

/// The per-user data folder (save file, settings), made if missing; empty when none can be had.
std::string DefaultDataFolder();
/// The user's cache folder for the game (not made here).
std::string DefaultCacheFolder();
/// The asset folder: $GLINT_ASSETS, beside the program, the installed copy, or the build's.
std::string FindAssetFolder();

}  // namespace glint
