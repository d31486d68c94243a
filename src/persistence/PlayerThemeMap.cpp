#include "persistence/PlayerThemeMap.h"

#include <limits>

namespace glint {

bool PlayerThemeMap::Add(int32_t key, PlayerThemeData value) {
  if (!positions_.emplace(key, entries_.size()).second) return false;
  entries_.push_back(Entry{key, value});
  // The counter wraps like the 32-bit counter it mirrors instead of overflowing.
  version_ = version_ == std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::min()
                                                              : version_ + 1;
  return true;
}

}  // namespace glint
