// The game's sound effects and music loop, synthesised into WAV files.
#pragma once

#include <string>

namespace assetgen {

// Writes every sound as "<dir>/<name>.wav". Returns false when a file cannot be written.
bool writeSounds(const std::string& dir);

}  // namespace assetgen
