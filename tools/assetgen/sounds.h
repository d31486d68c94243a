// The game's sound effects and music loop, synthesised into WAV files.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct SoundClip {
    std::string name;            // resource name under "Sound/"
    std::vector<float> samples;  // mono, -1..1
    int sampleRate;
    bool loops;                  // made to repeat seamlessly
};

// Every sound of the game, synthesised in memory.
std::vector<SoundClip> makeSounds();

// Writes every sound as "<dir>/<name>.wav". Returns false when a file cannot be written.
bool writeSounds(const std::string& dir);

}  // namespace assetgen
