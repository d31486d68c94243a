// A contact sheet of every sprite on a dark backdrop, with labels and assembled creatures,
// for looking at the art while working on it. Not part of the game's assets.
#pragma once

#include <string>
#include <vector>

#include "sprite_set.h"

namespace assetgen {

bool writeContactSheet(const std::vector<PaintedSprite>& painted, const std::string& file);

}  // namespace assetgen
