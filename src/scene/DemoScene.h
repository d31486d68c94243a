#pragma once
// The engine demonstration: a few sprites, a textured line, a particle burst and a pair of
// triggers that meet, so the whole pipe (update, routines, triggers, drawing, trace) is seen
// working on its own.
#include <string>

#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

bool BuildDemoScene(Scene& scene, Resources& resources, std::string& error);

}  // namespace glint
