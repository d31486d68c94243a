#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <cassert>

namespace glint::physics {

std::span<const ContactPair> ContactTracker::Update(std::span<const ContactPair> current) {
  assert(std::is_sorted(current.begin(), current.end()));
  began_.clear();
  // Both lists are sorted: one merge pass finds what is in current but not in touching_.
  std::set_difference(current.begin(), current.end(), touching_.begin(), touching_.end(),
                      std::back_inserter(began_));
  touching_.assign(current.begin(), current.end());
  return began_;
}

void ContactTracker::Forget(ColliderId id) {
  std::erase_if(touching_, [id](const ContactPair& pair) { return pair.Involves(id); });
}

void ContactTracker::Clear() { touching_.clear(); }

}  // namespace glint::physics
