#pragma once
// Builds the background decoration (bricks, lava columns, bubbles), the rock beyond the lava
// walls, and the rising hazard.
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

class BottomHazard;
class CaveSides;
class ItemsBgSpawner;

/// The background spawner with its templates, under `parent`; its view-corner references are
/// the camera rig's markers.
ItemsBgSpawner* BuildBackground(Scene& scene, Resources& resources, GameObject* parent,
                                GameObject* cameraTopRight, GameObject* cameraBottomLeft);

/// The rock panels beyond the lava walls, under `parent`, on the field between the markers.
/// Null when the rock's art is missing (the sides then show the back wall).
CaveSides* BuildCaveSides(Scene& scene, Resources& resources, GameObject* parent,
                          GameObject* cameraTopRight, GameObject* cameraBottomLeft);

/// The lava that rises from below, under `parent`.
BottomHazard* BuildBottomHazard(Scene& scene, Resources& resources, GameObject* parent);

}  // namespace glint
