#pragma once
// The rate pop-up's place: asked at the first frame whether to show. This build has no rate
// pop-up yet, so it never shows.
#include "platform/core/Component.h"

namespace glint {

class RatePopUp : public ComponentT<RatePopUp> {
 public:
  void TryShowRateOnStart() {}
};

}  // namespace glint
