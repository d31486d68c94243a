#pragma once
// One entry of the theme catalogue: price in credits, how many extra sprites the head wears,
// and the theme's colours (used for the loss burst). Never changed after construction.
#include <vector>

#include "platform/Math.h"

namespace glint {

class ThemeData {
 public:
  ThemeData(int price, int extrasCount, std::vector<Color> colors_)
      : colors(std::move(colors_)), price_(price), extrasCount_(extrasCount) {}

  int Price() const { return price_; }
  void SetPrice(int price) { price_ = price; }
  int ExtrasCount() const { return extrasCount_; }
  void SetExtrasCount(int count) { extrasCount_ = count; }

  /// Red, green, blue in 0..1 with alpha 1; at least two per theme.
  std::vector<Color> colors;

 private:
  int price_;
  int extrasCount_;
};

}  // namespace glint
