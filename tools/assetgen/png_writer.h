// PNG output of a canvas (8-bit RGBA, straight alpha).
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Writes `canvas` to `path`, creating parent folders. Returns false when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

}  // namespace assetgen
