// A mock-up of the play field built from the generated sprites at their world sizes, to judge
// scale, contrast and readability together. A developer aid; not part of the game's assets.
#pragma once

#include <string>
#include <vector>

#include "sprite_set.h"

namespace assetgen {

bool writeScenePreview(const std::vector<PaintedSprite>& painted, const std::string& file);

}  // namespace assetgen
