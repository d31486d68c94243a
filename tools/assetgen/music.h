// The game music: an upbeat chiptune loop that repeats seamlessly.
#pragma once

#include <vector>

namespace assetgen {

inline constexpr int kMusicRate = 22050;

// One loop of the music at kMusicRate, mono. The sample after the last one is the first one.
std::vector<float> renderMusic();

}  // namespace assetgen
