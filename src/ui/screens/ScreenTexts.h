#pragma once
// The texts of the service screens (the consent notice, the house video, the leaderboard):
// each label is filled from the string tables by its key when its screen first comes on (the
// tables are bound by then), and a one-line label whose translation is wider than its box is
// drawn smaller until it fits, so no language runs off a button.
#include <string>

namespace glint {

class Text;

/// Sets `text` to the string of `key` and shrinks an unwrapped one to its box's width, never
/// below `minFontSize` canvas units.
void SetLocalizedText(Text* text, const std::string& key, float minFontSize);
/// The same for a string already looked up.
void SetFittedText(Text* text, const std::string& value, float minFontSize);

}  // namespace glint
