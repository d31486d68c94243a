#pragma once
// The mesh of the ring-sector material: the part of a ring between two angles, with a feather
// of fully transparent vertices one pixel wide along every edge, so it looks smooth without a
// texture at any size.
#include "platform/Math.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiMesh.h"

namespace glint {

struct RingSector {
  float startRadians = 0;  ///< counter-clockwise from +x
  float endRadians = 0;    ///< the sector runs counter-clockwise from start to end
  float innerFraction = 0; ///< inner radius over outer (0: a filled sector)
};

/// The sector a ring-sector material asks for: "_Angle" x to y, or with "_Ring" y set the rest
/// of the circle (from y round to x), "_Ring" x the inner fraction.
RingSector RingSectorOf(const UiMaterial& material);

/// Appends the sector, centred in `rect` with the outer radius touching its shorter side, in
/// `color`. `feather` is one screen pixel in the rectangle's units.
void AddRingSector(UiMesh& mesh, const Rect& rect, const RingSector& sector, Color color,
                   float feather);

}  // namespace glint
