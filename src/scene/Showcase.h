#pragma once
// The showcase: one obstacle group of a template index set up for a step, in view and moving,
// with no run and no player (for screenshots and benchmarks).
#include <string>

#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace glint {

/// `kind` is a template index 1..6 of the obstacle table, `step` the group's step in a run (1+).
/// Returns false and fills `error` for a kind or step out of range or a missing asset.
bool BuildShowcase(Scene& scene, Resources& resources, int kind, int step, std::string& error);

}  // namespace glint
