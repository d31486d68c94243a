#pragma once
// Owned themes: catalogue index -> PlayerThemeData, kept in insertion order because the
// save file lists its pairs in the order they were added.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "persistence/PlayerThemeData.h"

namespace glint {

class PlayerThemeMap {
 public:
  struct Entry {
    int32_t key = 0;
    PlayerThemeData value;

    bool operator==(const Entry&) const = default;
  };

  /// True when `key` has been added.
  bool Contains(int32_t key) const { return positions_.count(key) != 0; }

  /// Adds `key` at the end; returns false (and changes nothing) when it is already present.
  bool Add(int32_t key, PlayerThemeData value);

  /// Entries in insertion order. Valid until the next Add.
  const std::vector<Entry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  /// Modification counter written with the map (one step per Add); a loaded map keeps the
  /// counter found in the file.
  int32_t Version() const { return version_; }
  void SetVersion(int32_t version) { version_ = version; }

  bool operator==(const PlayerThemeMap&) const = default;

 private:
  std::vector<Entry> entries_;
  // key -> index in entries_; an ordered map keeps lookups logarithmic whatever keys a file holds.
  std::map<int32_t, std::size_t> positions_;
  int32_t version_ = 0;
};

}  // namespace glint
