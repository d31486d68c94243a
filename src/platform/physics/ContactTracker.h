#pragma once

#include <span>
#include <vector>

#include "platform/physics/ContactPair.h"

namespace glint::physics {

/// Remembers which pairs touched in the previous step, to tell which contacts are new.
///
/// A pair reports once when it starts touching and stays quiet while the contact lasts. When a
/// pair stops touching it is forgotten, so touching again later reports again. Buffers only
/// grow, so the steady state allocates nothing.
class ContactTracker {
 public:
  /// current: this step's touching pairs, sorted by (a, b) without repeats (as
  /// PairFinder::FindPairs gives them). Returns the pairs of current that did not touch in the
  /// previous step, in the same order. The span points into this object and is valid until
  /// the next call of Update.
  std::span<const ContactPair> Update(std::span<const ContactPair> current);

  /// Ends every contact of id (its collider was disabled or destroyed): if it touches the same
  /// colliders at the next Update, those contacts start again and report. Does not change the
  /// span the last Update returned.
  void Forget(ColliderId id);

  /// Ends every contact.
  void Clear();

  /// The pairs touching as of the last Update, less those forgotten since; sorted by (a, b).
  /// Valid until the next call of Update, Forget or Clear.
  std::span<const ContactPair> Touching() const { return touching_; }

 private:
  std::vector<ContactPair> touching_;
  std::vector<ContactPair> began_;
};

}  // namespace glint::physics
