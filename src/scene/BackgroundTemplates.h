#pragma once
// Builds the background decoration (bricks, lava columns, bubbles) and the rising hazard.
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

class ItemsBgSpawner;
class BottomHazard;

/// The background spawner with its templates, under `parent`; its view-corner references are
/// the camera rig's markers.
ItemsBgSpawner* BuildBackground(Scene& scene, Resources& resources, GameObject* parent,
                                GameObject* cameraTopRight, GameObject* cameraBottomLeft);

/// The lava that rises from below, under `parent`.
BottomHazard* BuildBottomHazard(Scene& scene, Resources& resources, GameObject* parent);

}  // namespace glint
