// Used only while the game scene is not part of the build: says so instead of failing to link.
#include "scene/GameScene.h"

namespace glint {
bool BuildGameScene(Scene&, Resources&, std::string& error) {
  error = "this build has no game scene yet (try --demo-scene)";
  return false;
}
}  // namespace glint
