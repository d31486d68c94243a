// Used only while the obstacle showcase is not part of the build.
#include "scene/Showcase.h"

namespace glint {
bool BuildShowcase(Scene&, Resources&, int, int, std::string& error) {
  error = "this build has no obstacle showcase yet";
  return false;
}
}  // namespace glint
