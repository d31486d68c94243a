#pragma once
// The value stored for each owned theme in the player record.

namespace glint {

/// Ownership of a theme is the presence of its catalogue index in the map; this flag is
/// carried through the save file as read, and new entries always store false.
struct PlayerThemeData {
  bool isUnlocked = false;

  bool operator==(const PlayerThemeData&) const = default;
};

}  // namespace glint
