#pragma once

#include <compare>
#include <cstdint>

namespace glint::physics {

/// Identifies a collider to the trigger pass; chosen by the caller, unique among live colliders.
using ColliderId = std::uint32_t;

/// Two colliders in contact, always stored with a < b. Pair lists are sorted by (a, b).
struct ContactPair {
  ColliderId a = 0;
  ColliderId b = 0;

  static constexpr ContactPair Of(ColliderId x, ColliderId y) {
    return x < y ? ContactPair{x, y} : ContactPair{y, x};
  }
  constexpr bool Involves(ColliderId id) const { return a == id || b == id; }

  friend constexpr auto operator<=>(const ContactPair&, const ContactPair&) = default;
};

}  // namespace glint::physics
