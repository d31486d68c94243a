#pragma once
// Keeps a screen a column no wider than `maxWidth` canvas units, centred in its parent: on a
// wide desktop window the controls stay by the play field instead of the window's far edges.
// The element is anchored to its parent's vertical centre line and stretched top to bottom.
#include "platform/core/Component.h"

namespace glint {

class ColumnFit : public ComponentT<ColumnFit> {
 public:
  /// A 3:4 tablet's width on the 1920-unit reference height: the widest play field.
  float maxWidth = 1440;

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  /// Sizes the column to the parent's current width (capped).
  void Fit();
};

}  // namespace glint
